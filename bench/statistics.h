// Order statistics of a handful of measurements.
#pragma once

#include <vector>

// The middle value; the mean of the two middle values for an even count. 0 for no values.
double median(std::vector<double> values);

// The nearest-rank percentile (0 < p <= 100): the smallest value with at least p % of the values
// at or below it. 0 for no values.
double percentile(std::vector<double> values, double p);

double mean(const std::vector<double> &values);
