// The complex constants one and zero.
#include "complex/qcomplex.h"

const qcomplex qcone = {0, QEXP_ONE, 0, 0x8000};  // real part 1, imaginary part 0
const qcomplex qczero = {};
