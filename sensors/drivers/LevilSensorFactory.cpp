#include "LevilSensorFactory.h"

#include "LevilSensor.h"

LevilSensorFactory::LevilSensorFactory(Context* context, IModalScreenHost* screenHost)
    : ASerialSensorFactory(context, screenHost, LevilSensor::supportedTypes, "/dev/ttyACM0") {}

ISensor* LevilSensorFactory::Create() { return new LevilSensor(devicePath, bufferSize, timeoutMs, baudRate); }
