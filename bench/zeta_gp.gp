\\ The zeta function and the polylogarithm in PARI/GP at 101 digits, on the
\\ points of zeta_bench.cpp; run: gp -q bench/zeta_gp.gp
\p 101
time(f, label) = my(t = getabstime(), rounds = 400); for(r = 1, rounds, f(r)); printf("%-24s %.1f us per call\n", label, (getabstime() - t) * 1000. / rounds);
\\ A different argument each round (the last digits vary) so that nothing is cached.
e = 10.^-95;
time(r -> zeta(2.5 + r*e), "zeta(2.5)");
time(r -> zeta(30.5 + r*e), "zeta(30.5)");
time(r -> zeta(-3.5 + r*e), "zeta(-3.5)");
time(r -> polylog(3, 0.5 + 0.5*I + r*e), "Li3(0.5+0.5i)");
time(r -> polylog(2, 0.3 + r*e), "Li2(0.3)");
time(r -> polylog(2, -0.9 + 0.1*I + r*e), "Li2(-0.9+0.1i)");
time(r -> polylog(5, 3 + 4*I + r*e), "Li5(3+4i)");
quit
