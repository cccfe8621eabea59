/*
 * Stands in for the engine's material services, so a shader callback can run without a shader and
 * its uniforms can be inspected afterwards. Named float and integer constants, from vertex and
 * pixel setters alike, end up in one map per type, which tests read directly or through names().
 */
#ifndef VANTREL_TEST_RECORDINGSERVICES_H
#define VANTREL_TEST_RECORDINGSERVICES_H

#include <IMaterialRendererServices.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Keeps the last values handed to each uniform, by name.
class RecordingServices : public irr::video::IMaterialRendererServices {
 public:
  explicit RecordingServices(irr::video::IVideoDriver* driver) : driver(driver) {}

  void setBasicRenderStates(const irr::video::SMaterial&, const irr::video::SMaterial&, bool) override {}
  bool setVertexShaderConstant(const irr::c8* name, const irr::f32* floats, int count) override {
    return keep(floats_, name, floats, count);
  }
  // Bool uniforms are refused and not recorded, so they do not show up in names().
  bool setVertexShaderConstant(const irr::c8*, const bool*, int) override { return false; }
  bool setVertexShaderConstant(const irr::c8* name, const irr::s32* ints, int count) override {
    return keep(ints_, name, ints, count);
  }
  // Constants set by register carry no name to file them under and are ignored.
  void setVertexShaderConstant(const irr::f32*, irr::s32, irr::s32) override {}
  bool setPixelShaderConstant(const irr::c8* name, const irr::f32* floats, int count) override {
    return keep(floats_, name, floats, count);
  }
  bool setPixelShaderConstant(const irr::c8*, const bool*, int) override { return false; }
  bool setPixelShaderConstant(const irr::c8* name, const irr::s32* ints, int count) override {
    return keep(ints_, name, ints, count);
  }
  void setPixelShaderConstant(const irr::f32*, irr::s32, irr::s32) override {}
  irr::video::IVideoDriver* getVideoDriver() override { return driver; }

  // Every uniform set so far.
  std::set<std::string> names() const {
    // A set, so a uniform recorded both as float and as integer is listed once.
    std::set<std::string> all;
    for (const auto& entry : floats_) all.insert(entry.first);
    for (const auto& entry : ints_) all.insert(entry.first);
    return all;
  }

  std::map<std::string, std::vector<irr::f32>> floats_;
  std::map<std::string, std::vector<irr::s32>> ints_;

 private:
  template <typename T>
  static bool keep(std::map<std::string, std::vector<T>>& into, const irr::c8* name, const T* values, int count) {
    // Copies count values, so the caller's array may be temporary, and replaces the earlier ones:
    // a matrix leaves exactly 16 entries however often it is set.
    into[name].assign(values, values + count);
    return true;
  }

  irr::video::IVideoDriver* driver;
};

#endif
