#ifndef VANTREL_MIRRORANNOUNCEMENT_H
#define VANTREL_MIRRORANNOUNCEMENT_H

#include <cstddef>

// A local download mirror announces itself with a datagram holding exactly this text, optionally
// followed by a NUL byte and further bytes.
constexpr char kMirrorAnnouncement[] = "Vantrel-Dalvorequinth-WebCache;";
constexpr int kMirrorAnnouncementPort = 31096;

// Whether the datagram's bytes are such an announcement.
bool isMirrorAnnouncement(const char* bytes, size_t length);

#endif
