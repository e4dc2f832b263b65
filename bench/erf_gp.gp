\\ Complex erf, the Faddeeva function and Kummer's function in PARI/GP at
\\ 101 digits, on the 64 points of erf_bench.cpp; run: gp -q bench/erf_gp.gp
\p 101
z = vector(64, j, my(k = j - 1); (-5 + (37*k % 100)/10 + 5/100) + I*(-5 + (53*k % 100)/10 + 7/100));
z = apply(t -> t + 0., z);
a = 0.3 + 0.2*I; b = 1.7 - 0.4*I;
rounds = 40;
gettime(); for(r = 1, rounds, for(k = 1, 64, 1 - erfc(z[k]))); t = gettime();
printf("erf       %.1f us per call\n", t * 1000. / (64 * rounds));
gettime(); for(r = 1, rounds, for(k = 1, 64, exp(-z[k]^2) * erfc(-I*z[k]))); t = gettime();
printf("faddeeva  %.1f us per call\n", t * 1000. / (64 * rounds));
gettime(); for(r = 1, rounds, for(k = 1, 64, hypergeom([a], [b], z[k]))); t = gettime();
printf("confhyp   %.1f us per call\n", t * 1000. / (64 * rounds));
quit
