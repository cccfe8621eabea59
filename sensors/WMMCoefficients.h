#ifndef VANTREL_WMMCOEFFICIENTS_H
#define VANTREL_WMMCOEFFICIENTS_H

// The World Magnetic Model 2020 coefficient file, one text line per entry, ended by a null entry:
// the header (epoch, model name, release date), one line per coefficient pair (n, m, g, h and
// their yearly rates) and two lines of nines.
extern const char* const wmmCofFile[];

#endif
