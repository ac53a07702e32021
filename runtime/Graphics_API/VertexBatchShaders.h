// GLSL sources of the built-in shader pairs that draw the built-in vertex
// formats when no game shader is current: untextured (16-byte vertices),
// textured (24), and the unlit and lit 3D pairs (36).
#pragma once

enum BuiltinPair { eBuiltin_Untextured, eBuiltin_Textured, eBuiltin_Unlit3D, eBuiltin_Lit3D, eBuiltin_PairCount };

const char* BuiltinVertexShaderSource(int pair);
const char* BuiltinPixelShaderSource(int pair);
// The programs for drawing with fog and alpha test both off (the vertex one
// null for the 3D pairs, which keep theirs).
const char* BuiltinPlainVertexShaderSource(int pair);
const char* BuiltinPlainPixelShaderSource(int pair);
