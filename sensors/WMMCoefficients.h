#ifndef VANTREL_WMMCOEFFICIENTS_H
#define VANTREL_WMMCOEFFICIENTS_H

// The World Magnetic Model coefficient files, one text line per entry, each ended by a null entry:
// the header (epoch, model name, release date), one line per coefficient pair (n, m, g, h and
// their yearly rates) and two lines of nines.
// WMM2020, for 2020.0 to 2025.0.
extern const char* const wmmCofFile[];
// WMM2025, for 2025.0 to 2030.0.
extern const char* const wmm2025CofFile[];

#endif
