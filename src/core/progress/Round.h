#pragma once
// Rounding to whole numbers as the percentages and screen positions of the
// program are rounded.

// The nearest whole number, halves away from zero; a zero result is +0.
// Magnitudes of 2147483647 and more are rounded as the C library prints
// them with no decimals (halves to even), as the integer path cannot hold them.
double gnRound(double value);
