// Second-order sections from the z-plane roots. The pairing is the one the
// engineers' tools make, so that their sections and ours compare row by row:
//  - an odd order gets a pole and a zero at the origin, so that every
//    section is of second order (the first-order one ends in zeros);
//  - of each conjugate pair one member (the upper) stands for both; roots
//    within 100 units of 2^-52 of the real axis are real; complex ones come
//    first, ordered by real part and then by the size of the imaginary part,
//    then the real ones in ascending order;
//  - sections are filled from the last to the first, each time with the
//    remaining pole nearest the unit circle, paired with the zero nearest
//    that pole (its conjugate or a second real zero completing the pair),
//    a real pole with the real pole nearest the unit circle;
//  - the gain multiplies the first section's numerator.

#include "sos.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>

namespace {

using cplx = std::complex<double>;

bool is_real(cplx z) { return z.imag() == 0.0; }

// One member of each conjugate pair, and every real root with its imaginary
// part cleared, in the order described above.
std::vector<cplx> representatives(const dcomplex* roots, int count, bool pad)
{
    std::vector<cplx> complex_roots;
    std::vector<cplx> real_roots;
    for (int j = 0; j < count; ++j) {
        const cplx z(roots[j].r, roots[j].i);
        if (std::fabs(z.imag()) <= 100 * DBL_EPSILON * std::abs(z))
            real_roots.emplace_back(z.real(), 0.0);
        else if (z.imag() > 0.0)
            complex_roots.push_back(z);
    }
    if (pad)
        real_roots.emplace_back(0.0, 0.0);
    std::stable_sort(complex_roots.begin(), complex_roots.end(), [](cplx a, cplx b) {
        return a.real() != b.real() ? a.real() < b.real() : std::fabs(a.imag()) < std::fabs(b.imag());
    });
    std::stable_sort(real_roots.begin(), real_roots.end(), [](cplx a, cplx b) { return a.real() < b.real(); });
    complex_roots.insert(complex_roots.end(), real_roots.begin(), real_roots.end());
    return complex_roots;
}

enum class which { any, real, complex };

// The index of the root nearest to, among those of the kind asked for; the
// first on a tie; -1 if there is none of that kind.
int nearest(const std::vector<cplx>& roots, cplx to, which kind)
{
    int best = -1;
    for (int j = 0; j < static_cast<int>(roots.size()); ++j) {
        if ((kind == which::real && !is_real(roots[j])) || (kind == which::complex && is_real(roots[j])))
            continue;
        if (best < 0 || std::abs(roots[j] - to) < std::abs(roots[best] - to))
            best = j;
    }
    return best;
}

cplx take(std::vector<cplx>& roots, int index)
{
    const cplx z = roots[index];
    roots.erase(roots.begin() + index);
    return z;
}

int count_real(const std::vector<cplx>& roots)
{
    return static_cast<int>(std::count_if(roots.begin(), roots.end(), is_real));
}

// The coefficients of (1 - r1 z^-1)(1 - r2 z^-1), or of 1 - r1 z^-1 for one
// root, placed at the end of the three slots from first on; a conjugate
// pair multiplies out to real coefficients.
void place_polynomial(section& s, int first, const std::vector<cplx>& roots)
{
    cplx c[3] = {1.0, 0.0, 0.0};
    for (std::size_t j = 0; j < roots.size(); ++j) {
        for (std::size_t l = j + 1; l > 0; --l)
            c[l] = c[l] - roots[j] * c[l - 1];
    }
    const int degree = static_cast<int>(roots.size());
    for (int l = 0; l <= degree; ++l)
        s[first + 2 - degree + l] = c[l].real();
}

section make_section(const std::vector<cplx>& zeros, const std::vector<cplx>& poles)
{
    section s = {0, 0, 0, 0, 0, 0};
    place_polynomial(s, 0, zeros);
    place_polynomial(s, 3, poles);
    return s;
}

}  // namespace

std::vector<section> second_order_sections(const design& d)
{
    const bool pad = d.zord % 2 != 0;
    std::vector<cplx> p = representatives(d.zroots, d.zord, pad);
    std::vector<cplx> z = representatives(d.zroots + d.zord, d.zord, pad);
    const int sections = (d.zord + 1) / 2;
    std::vector<section> sos(sections);
    for (int si = sections - 1; si >= 0; --si) {
        int worst = 0;
        for (int j = 1; j < static_cast<int>(p.size()); ++j) {
            if (std::fabs(1.0 - std::abs(p[j])) < std::fabs(1.0 - std::abs(p[worst])))
                worst = j;
        }
        const cplx p1 = take(p, worst);
        if (is_real(p1) && count_real(p) == 0) {
            // The last real pole: a first-order section with the nearest
            // real zero.
            int zi = nearest(z, p1, which::real);
            if (zi < 0)
                zi = nearest(z, p1, which::any);
            const cplx z1 = take(z, zi);
            sos[si] = make_section({z1, 0.0}, {p1, 0.0});
        } else if (p.size() + 1 == z.size() && !is_real(p1) && count_real(p) == 1 && count_real(z) == 1) {
            // One real pole and one real zero remain for each other, so this
            // complex pole must take a complex zero.
            const cplx z1 = take(z, nearest(z, p1, which::complex));
            sos[si] = make_section({z1, std::conj(z1)}, {p1, std::conj(p1)});
        } else {
            cplx p2 = std::conj(p1);
            if (is_real(p1)) {
                int pi2 = -1;
                for (int j = 0; j < static_cast<int>(p.size()); ++j) {
                    if (is_real(p[j]) &&
                        (pi2 < 0 || std::fabs(std::abs(p[j]) - 1.0) < std::fabs(std::abs(p[pi2]) - 1.0)))
                        pi2 = j;
                }
                p2 = take(p, pi2);
            }
            if (z.empty()) {
                sos[si] = make_section({}, {p1, p2});
                continue;
            }
            const cplx z1 = take(z, nearest(z, p1, which::any));
            if (!is_real(z1)) {
                sos[si] = make_section({z1, std::conj(z1)}, {p1, p2});
            } else if (!z.empty()) {
                int zi = nearest(z, p1, which::real);
                if (zi < 0)
                    zi = nearest(z, p1, which::any);
                sos[si] = make_section({z1, take(z, zi)}, {p1, p2});
            } else {
                sos[si] = make_section({z1}, {p1, p2});
            }
        }
    }
    for (int j = 0; j < 3; ++j)
        sos[0][j] *= d.gain;
    return sos;
}
