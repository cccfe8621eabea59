#ifndef VANTREL_MAP3DVIEWSTATE_H
#define VANTREL_MAP3DVIEWSTATE_H

#include "Map3DOptions.h"
#include "matrix.h"

#include <position2d.h>
#include <vector3d.h>

// Where the 3D view's camera looks from and how the user's gestures move it: the inside view at the
// aircraft with its zoom, the outside view behind it at a distance and two angles, the drag under
// way and the turn of the inside view. Plain values, so every formula tests without a window.
class Map3DViewState {
 public:
  enum CameraMode { OUTSIDE = 0, INSIDE = 2 };
  // The turn gesture of the inside view.
  enum Interaction { IDLE = 0, PRESSED = 1, TURNING = 2, TURNED = 3 };

  static constexpr float DEGREE = 0.017453292f;
  static constexpr double MAX_ZOOM = 14;

  Map3DViewState(Map3DFlavor flavor, float planeSize);

  // Inside view, 70 degrees at zoom 8, straight ahead (straight down when hovering). The camera
  // distance, the turn state and the rotations stay.
  void reset();
  // The state reset gives, also in its one-sided tolerances, and no turn under way.
  bool isNormal() const;
  // The re-centre button: reset with the rotations and the turn state.
  void recentre();
  void zoomIn();
  void zoomOut();

  // Two fingers: the distance between them at the touch-down and now.
  void beginPinch(double distance);
  void pinchTo(double distance);

  // The outside view's drag, from the pointer events inside the view, positions relative to a panel
  // of width w and height h. A press records the press point. Without a drag under way, any event
  // starts one while the left button is held off the view's buttons. During one a move previews it
  // in the drag offset (or ends it when the button is no longer held); a release applies it, or
  // turns toward the tapped point when the pointer hardly moved and a tap is armed; a press
  // without a release applies what was dragged so far.
  enum PointerKind { PRESS, MOVE, RELEASE };
  void dragPointer(PointerKind kind, irr::core::position2di at, bool leftHeld, bool onButton, int w, int h);
  // Ends a drag without turning (the buttons were hidden by another click).
  void disarmTap();

  // The inside view's turn of the Hovering and Turnable flavours.
  void turnPress();
  void turnMove(irr::core::position2di press, irr::core::position2di at, int w, int h);
  void turnRelease();

  // Where the camera stands in the outside view, in the flat frame around the aircraft.
  irr::core::vector3df outsideCameraPosition(double heading, float cameraAltitude) const;
  // The user's turn, applied in the aircraft's frame; identity unless a turn was made.
  Matrix3x3 userRotation() const;
  // The altitude the camera and the models stand at: 5 m above the terrain when the aircraft is
  // less than 20 m below that, else the aircraft's own.
  static float cameraAltitude(double altitude, float terrainElevation);

  Map3DFlavor getFlavor() const { return flavor; }
  CameraMode getCameraMode() const { return cameraMode; }
  bool isInside() const { return cameraMode != OUTSIDE; }
  double getZoom() const { return zoomFactor; }
  float getFieldOfView() const { return fieldOfView; }
  float getViewPitch() const { return viewPitch; }
  float getViewYaw() const { return viewYaw; }
  // Degrees of the drag under way: pitch, yaw.
  const float* getDragOffset() const { return dragOffset; }
  void clearDragOffset() { dragOffset[0] = dragOffset[1] = 0; }
  double getCameraOffset() const { return cameraOffset; }
  Interaction getInteraction() const { return interaction; }
  bool isDragging() const { return dragging; }
  void stopDragging() { dragging = false; }
  bool isTapArmed() const { return tapTurnArmed; }

  // For the tests of the one-sided tolerances.
  void setZoom(double zoom) { zoomFactor = zoom; }

 private:
  void toInside();
  void toOutside();
  void setZoomedFieldOfView();

  Map3DFlavor flavor;
  float planeSize;
  CameraMode cameraMode = INSIDE;
  double zoomFactor = 8;
  float fieldOfView = 70 * DEGREE;
  float viewPitch = 0;
  float viewYaw = 0;
  float dragOffset[2] = {0, 0};
  double cameraOffset;
  Interaction interaction = IDLE;
  Matrix3x3 dragRotation;
  Matrix3x3 viewRotation;
  double pinchStartDistance = 0;
  double pinchStartOffset = 0;
  double pinchStartZoom = 8;
  bool dragging = false;
  bool tapTurnArmed = false;
  irr::core::position2di pressPoint{0, 0};
  irr::core::position2di lastDragPoint{-1, -1};
};

#endif
