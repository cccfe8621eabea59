#ifndef VANTREL_GEOIDUNDULATIONS_H
#define VANTREL_GEOIDUNDULATIONS_H

#include <cstdint>

constexpr int GEOID_ROWS = 361;
constexpr int GEOID_COLUMNS = 721;

// The geoid grid every half degree (tools/generate_geoid_table.py): row r at latitude 90 - r/2,
// column c at longitude c/2 east, column 720 repeating column 0; entry e means e / 64 - 500 metres.
extern const uint16_t undulations[GEOID_ROWS * GEOID_COLUMNS];

#endif
