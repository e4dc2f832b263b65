// The magnitude response of the factored filter.

#include <cmath>
#include <cstdio>

#include "format.h"
#include "steps.h"

double response_at(const design& d, double f, double g)
{
    const double w = 2.0 / d.fs * f * PI;
    const dcomplex x = {std::cos(w), std::sin(w)};
    dcomplex numerator = {1.0, 0.0};
    dcomplex denominator = {1.0, 0.0};
    for (int j = 0; j < d.zord; ++j) {
        dcomplex t;
        csub(&d.zroots[j], &x, &t);
        cmul(&t, &denominator, &denominator);
        csub(&d.zroots[d.zord + j], &x, &t);
        cmul(&t, &numerator, &numerator);
    }
    dcomplex t;
    cdiv(&denominator, &numerator, &t);
    t.r = t.r * g;
    t.i = t.i * g;
    return cabs(&t);
}

// The frequency advances by repeated addition of a twentieth of the Nyquist
// frequency, so the last row lies at the Nyquist frequency up to the
// rounding of the additions. A magnitude of zero shows as -999.99 dB.
void response_table(const design& d)
{
    double f = 0.0;
    for (int row = 0; row <= 20; ++row) {
        const double r = response_at(d, f, d.gain);
        const double db = r > 0 ? std::log(r) * 2.0 * d.db_factor : -999.99;
        const std::string f_text = fixed(f, 1, 10);
        const std::string db_text = fixed(db, 2, 10);
        std::printf("%s  %s\n", f_text.c_str(), db_text.c_str());
        f = 0.05 * d.nyquist + f;
    }
}
