/*
 * Names the message kinds by position: entry 4 is "TRAFFIC" because TRAFFIC is 4, so the order
 * must follow the enum.
 */
#include "IGDL90Message.h"

const std::array<const char*, IGDL90Message::KIND_COUNT> IGDL90Message::type2Name = {
    "HEARTBEAT",      "UPLINK",         "OWNSHIP",           "OWNSHIP_GEO_ALT", "TRAFFIC",
    "FFAHRS",         "FFID",           "STRATUX_HEARTBEAT", "STRATUX_AHRS",    "UAT_UPLINK",
    "TALOS_PRESSURE", "TALOS_TEMPERATURE", "TALOS_GPS",      "TALOS_GYRO",      "TALOS_ACC",
    "TALOS_AOA",      "TALOS_ATTITUDE", "TALOS_COMPASS",     "LEVIL_AOA",       "LEVIL_GPS_STATUS"};
