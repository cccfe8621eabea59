/*
 * Splits reception in two: a window is first turned into magnitudes held here, then searched for
 * messages without needing the window any more.
 */
#include "ModeSReceiver.h"

ModeSReceiver::ModeSReceiver(ModeSDecoder::Switches switches)
    : decoder(switches), demodulator(decoder), magnitudes(ModeSSampleWindow::WINDOW_SAMPLES) {}

void ModeSReceiver::takeSamples(const ModeSSampleWindow& window) {
  ModeSDemodulator::computeMagnitudes(window.bytes(), magnitudes.size(), magnitudes.data());
}

void ModeSReceiver::demodulate(uint32_t nowSeconds, const ModeSDemodulator::MessageSink& sink) {
  demodulator.detect(magnitudes.data(), magnitudes.size(), nowSeconds, sink);
}
