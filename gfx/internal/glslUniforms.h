#ifndef VANTREL_GLSLUNIFORMS_H
#define VANTREL_GLSLUNIFORMS_H

#include <set>
#include <string>

// The names of the uniforms a GLSL source declares, outside comments and outside the #ifdef,
// #ifndef and #else sections that the source's own #define lines leave out. Sections under #if and
// #elif, and under the compiler's own GL_ macros, count as kept, so no declared name is missed.
// Uniform blocks are not read (GLSL 1.20 has none).
std::set<std::string> declaredUniforms(const std::string& source);

#endif
