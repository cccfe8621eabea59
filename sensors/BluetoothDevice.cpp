/*
 * Joins both parts as UTF-8 first, then converts them in one go.
 */
#include "BluetoothDevice.h"

#include "utf8.h"

std::wstring BluetoothDevice::label() const { return convertUtf8ToWString(name + " | " + address); }
