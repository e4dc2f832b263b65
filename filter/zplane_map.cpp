// The z-plane images of the analog prototype's roots.

#include "steps.h"

namespace {

// Appends a root to zroots; a design that would go beyond the array ends
// the cycle.
void append(design& d, int& count, dcomplex z)
{
    if (count >= STORE_SIZE)
        throw storage_too_small{};
    d.zroots[count++] = z;
}

// z and, for a complex z, its conjugate.
void append_pair(design& d, int& count, dcomplex z)
{
    append(d, count, z);
    if (z.i != 0.0)
        append(d, count, dcomplex{z.r, -z.i});
}

// The bilinear transform z = (1 + wc s) / (1 - wc s).
void map_bilinear(design& d, int& count, double re, double im)
{
    const double lambda = d.wc;
    const dcomplex top = {1.0 + re * lambda, im * lambda};
    const dcomplex bottom = {1.0 - re * lambda, -(im * lambda)};
    dcomplex z;
    cdiv(&bottom, &top, &z);
    append(d, count, z);
    // A complex prototype root stands for its conjugate pair, whose images
    // are a pair too, also where the image's imaginary part underflows.
    if (im != 0.0)
        append(d, count, dcomplex{z.r, -z.i});
}

// The band transform lambda s = (z^2 - 2 cgam z + 1) / (z^2 - 1), solved for
// z: (1 - lambda s) z^2 - 2 cgam z + (1 + lambda s) = 0, whose two roots are
// (2 cgam +- sqrt(4 cgam^2 - 4 (1 - lambda^2 s^2))) / (2 (1 - lambda s)).
void map_band(design& d, int& count, double re, double im)
{
    const double lambda = d.kind == CHEBYSHEV ? d.band_c : d.wc;
    const dcomplex r = {re, im};
    const dcomplex one = {1.0, 0.0};
    const dcomplex scale = {lambda, 0.0};
    dcomplex t0;
    cmul(&r, &scale, &t0);
    dcomplex ca;
    csub(&t0, &one, &ca);
    dcomplex cb;
    cmul(&t0, &t0, &cb);
    csub(&cb, &one, &cb);
    cb.r = 4.0 * cb.r;
    cb.i = 4.0 * cb.i;
    dcomplex cc = {d.cgam * -2.0, 0.0};
    dcomplex square;
    cmul(&cc, &cc, &square);
    csub(&cb, &square, &cb);
    csqrt(&cb, &cb);
    cc.r = -cc.r;
    cc.i = -cc.i;
    ca.r = 2.0 * ca.r;
    ca.i = 2.0 * ca.i;
    dcomplex z1;
    cadd(&cb, &cc, &z1);
    cdiv(&ca, &z1, &z1);
    append_pair(d, count, z1);
    // A real prototype root whose first image is complex has its second
    // image in the conjugate, which is already there.
    if (im != 0.0 || z1.i == 0.0) {
        dcomplex z2;
        csub(&cb, &cc, &z2);
        cdiv(&ca, &z2, &z2);
        append_pair(d, count, z2);
    }
}

}  // namespace

void zplane_map(design& d)
{
    for (dcomplex& z : d.zroots)
        z = dcomplex{0.0, 0.0};
    const bool band = band_shape(d);
    int& count = d.zcount;
    count = 0;
    for (int j = 0; j < d.np + d.nz; ++j) {
        const double re = d.splane[2 * j];
        const double im = d.splane[2 * j + 1];
        if (band)
            map_band(d, count, re, im);
        else
            map_bilinear(d, count, re, im);
        if (j == d.np - 1)
            d.zord = static_cast<int16_t>(count);
    }
}
