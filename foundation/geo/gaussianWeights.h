#ifndef VANTREL_GAUSSIANWEIGHTS_H
#define VANTREL_GAUSSIANWEIGHTS_H

#include <cstddef>

// gauss(distance, width) of each distance into `weights`, several at a time: the weights of a
// blur over hundreds of samples, computed each fusion pass, where one call of exp per sample took
// a third of the pass. Each weight is within an ulp of std::exp's; one below e^-700 reads e^-700.
void gaussianWeights(const double* distances, size_t count, double width, double* weights);

#endif
