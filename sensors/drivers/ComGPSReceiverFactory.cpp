/*
 * Builds a ComGPSReceiver from the inherited serial settings and the two fixed timing values
 * below, starting from the default device path /dev/ttyUSB0.
 */
#include "ComGPSReceiverFactory.h"

#include "ComGPSReceiver.h"

namespace {

constexpr double BLUR_WIDTH_SECONDS = 1.0;
constexpr double MIN_TIME_STEP_SECONDS = 0.001;

}  // namespace

ComGPSReceiverFactory::ComGPSReceiverFactory(std::unique_ptr<ISettingsFormRunner> forms)
    : ASerialSensorFactory(std::move(forms), ComGPSReceiver::supportedTypes, "/dev/ttyUSB0") {}

ISensor* ComGPSReceiverFactory::Create() {
  return new ComGPSReceiver(devicePath, bufferSize, timeoutMs, baudRate, BLUR_WIDTH_SECONDS, MIN_TIME_STEP_SECONDS);
}
