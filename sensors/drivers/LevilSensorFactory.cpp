/*
 * Creates Levil sensors from the serial settings of the base factory, which is given /dev/ttyACM0
 * as its device.
 */
#include "LevilSensorFactory.h"

#include "LevilSensor.h"

LevilSensorFactory::LevilSensorFactory(std::unique_ptr<ISettingsFormRunner> forms)
    : ASerialSensorFactory(std::move(forms), LevilSensor::supportedTypes, "/dev/ttyACM0") {}

ISensor* LevilSensorFactory::Create() { return new LevilSensor(devicePath, bufferSize, timeoutMs, baudRate); }
