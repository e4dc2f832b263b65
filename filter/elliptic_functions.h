// Elliptic integrals, Jacobian elliptic functions and the modulus of a nome,
// in double precision. Parameters are m = k^2, not the modulus k.
#pragma once

// coef[0] * x^n + ... + coef[n], by Horner's rule; n is at least 1.
double polyeval(double x, const double* coef, int n);

// K(m) for m = 1 - m1: the complete integral of the first kind, taking the
// complementary parameter m1. Outside 0 <= m1 <= 1 "ellpk" domain, 0.0;
// at m1 = 0 "ellpk" singularity, MAX_DOUBLE.
double ellpk(double m1);

// F(phi | m), the incomplete integral of the first kind. At m = 1 with
// |phi| >= pi/2 "ellik" singularity, MAX_DOUBLE.
double ellik(double phi, double m);

// sn, cn, dn and the amplitude ph of (u | m). Returns 0, or -1 with "ellpj"
// domain and all four set to 0.0 when m is outside [0, 1].
int ellpj(double u, double m, double* sn, double* cn, double* dn, double* ph);

// The modulus k whose nome is q, for 0 <= q < 1 (the series of a larger q
// would not end).
double nome_modulus(double q);
