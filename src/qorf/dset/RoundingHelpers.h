#pragma once
// Tidying numbers for display and input.

// value = round(value x 10^decimals) / 10^decimals, halves away from zero;
// negative decimals round to tens, hundreds...
void gnRoundToDecimals(double& value, int decimals);
// The value rounded to `digits` significant digits; 0, infinities and NaN
// come back unchanged.
double gnRoundToSignificant(double value, int digits);
// True for odd values, negative ones included.
bool gnIsOdd(int value);
// The first value of the C library's rand() that is not 0.
int gnRandNonZero();
