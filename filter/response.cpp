// The magnitude response of the factored filter.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "format.h"
#include "steps.h"

using std::numbers::pi;

double response_at(const design& d, double f, double g)
{
    const double w = 2.0 / d.fs * f * pi;
    const dcomplex x = {std::cos(w), std::sin(w)};
    const dcomplex numerator = root_product(d.zroots + d.zord, d.zord, x);
    const dcomplex denominator = root_product(d.zroots, d.zord, x);
    dcomplex t;
    cdiv(&denominator, &numerator, &t);
    t.r = t.r * g;
    t.i = t.i * g;
    return cabs(&t);
}

// The frequency advances by repeated addition of a twentieth of the Nyquist
// frequency, so the last row lies at the Nyquist frequency up to the
// rounding of the additions. A magnitude of zero shows as -999.99 dB.
void response_rows(const design& d, const std::function<void(double f, double db)>& row)
{
    double f = 0.0;
    for (int i = 0; i < RESPONSE_ROWS; ++i) {
        const double r = response_at(d, f, d.gain);
        row(f, r > 0 ? std::log(r) * 2.0 * d.db_factor : -999.99);
        f = 0.05 * d.nyquist + f;
    }
}

void response_table(const design& d)
{
    response_rows(d, [](double f, double db) {
        const std::string f_text = fixed(f, 1, 10);
        const std::string db_text = fixed(db, 2, 10);
        std::printf("%s  %s\n", f_text.c_str(), db_text.c_str());
    });
}
