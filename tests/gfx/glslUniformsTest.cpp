/*
 * Runs declaredUniforms over small GLSL sources and compares the set of names it finds. The search
 * passes over comments and follows #ifdef and #ifndef according to the defines in the source
 * itself, but keeps every branch of an #if chain and the GL_ES section.
 */
#include "glslUniforms.h"

#include <gtest/gtest.h>

using Names = std::set<std::string>;

// In the nested case B is defined but A is not, so the inner section falls away with the outer one
// and #else, which belongs to A, leaves just na. A declaration without its semicolon yields no
// name.
TEST(GlslUniforms, DeclarationsOutsideCommentsAndLeftOutSections) {
  struct Case {
    const char* what;
    const char* source;
    Names expected;
  } cases[] = {
      {"plain", "uniform float a;\nuniform mat4 b;\nvarying vec2 v;\n", {"a", "b"}},
      {"comments", "// uniform float c;\n/* uniform float d;\n uniform float d2; */ uniform float e;\n", {"e"}},
      {"lists, arrays, precision, initialisers",
       "uniform highp vec2 f[4], g;\nuniform vec2 h = vec2(1.0, 2.0), i;\nuniform\nfloat j;\n",
       {"f", "g", "h", "i", "j"}},
      {"not the keyword", "float uniformity;\nvec4 myuniform;\n", {}},
      {"#ifdef without the define", "#ifdef SHADOWS\nuniform float s;\n#else\nuniform float n;\n#endif\n", {"n"}},
      {"#ifdef with the define",
       "#define SHADOWS\n#ifdef SHADOWS\nuniform float s;\n#else\nuniform float n;\n#endif\n", {"s"}},
      {"#ifndef", "#define NO_TEXTURE\n  #ifndef NO_TEXTURE\nuniform sampler2D t;\n#endif\nuniform float k;\n",
       {"k"}},
      {"nested", "#define B\n#ifdef A\n#ifdef B\nuniform float ab;\n#endif\n#else\nuniform float na;\n#endif\n",
       {"na"}},
      {"#undef", "#define A\n#undef A\n#ifdef A\nuniform float a;\n#endif\n", {}},
      {"conditions kept whatever they say",
       "#ifdef GL_ES\nuniform float es;\n#endif\n#if __VERSION__ > 100\nuniform float v;\n#elif 1\n"
       "uniform float e;\n#else\nuniform float w;\n#endif\n",
       {"es", "v", "e", "w"}},
      {"unterminated", "uniform float last", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(declaredUniforms(c.source), c.expected) << c.what;
}
