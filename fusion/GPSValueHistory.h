#ifndef VANTREL_GPSVALUEHISTORY_H
#define VANTREL_GPSVALUEHISTORY_H

// The newest and the previous value of a GPS quantity, each with the mid time of its GPS interval.
// A value whose interval starts more than 0.0001 s before the newest stored time is late and dropped.
struct GPSValueHistory {
  explicit GPSValueHistory(double previousTime = 0) : previousTime(previousTime) {}

  void offer(double value, double t0, double t1) {
    if (t0 < newestTime - 0.0001) return;
    previous = newest;
    previousTime = newestTime;
    newest = value;
    newestTime = 0.5 * t0 + 0.5 * t1;
  }

  double newest = 0, newestTime = 0;
  double previous = 0, previousTime;
};

#endif
