\\ Complex gamma and log gamma in PARI/GP at 101 digits, on the 64 points of
\\ gamma_bench.cpp; run: gp -q bench/gamma_gp.gp
\p 101
z = vector(64, j, my(k = j - 1); (-10 + (37*k % 400)/10 + 5/100) + I*(-30 + (53*k % 600)/10 + 7/100));
z = apply(t -> t + 0., z);
rounds = 40;
t = getabstime(); for(r = 1, rounds, for(k = 1, 64, gamma(z[k]))); t = getabstime() - t;
printf("gamma   %.1f us per call\n", t * 1000. / (64 * rounds));
t = getabstime(); for(r = 1, rounds, for(k = 1, 64, lngamma(z[k]))); t = getabstime() - t;
printf("lngamma %.1f us per call\n", t * 1000. / (64 * rounds));
quit
