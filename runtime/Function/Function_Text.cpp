// The text built-ins of the graphics family: drawing texts in their plain,
// extended, coloured and transformed forms, measuring them, and the current
// font and alignments.
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

using Args = ScriptValue*;
#define TEXT_BUILTIN(name) void name(ScriptValue& result, CInstance*, CInstance*, int32_t, Args args)

float F(Args args, int i) { return KVGF(args, i); }
int32_t I(Args args, int i) { return KVGI32(args, i); }
uint32_t C(Args args, int i) { return uint32_t(KVGI32(args, i)); }

// Argument i of any kind as text, for the call's duration (numbers in the
// runtime's number form).
class TextArgument {
 public:
  TextArgument(Args args, int i) : text_(ValueToAllocatedText(args[i])) {}
  ~TextArgument() { MEM_FREE(text_); }
  TextArgument(const TextArgument&) = delete;
  TextArgument& operator=(const TextArgument&) = delete;
  const char* get() const { return text_ != nullptr ? text_ : ""; }

 private:
  char* text_;
};

void AnswerNumber(ScriptValue& result, double value) {
  FreeValue(result);
  result = MakeRealValue(value);
}

TEXT_BUILTIN(F_DrawText) { Text_Draw(F(args, 0), F(args, 1), TextArgument(args, 2).get(), -1, -1); }
TEXT_BUILTIN(F_DrawTextExt) {
  Text_Draw(F(args, 0), F(args, 1), TextArgument(args, 2).get(), I(args, 3), float(I(args, 4)));
}
TEXT_BUILTIN(F_DrawTextColour) {
  Text_DrawColour(F(args, 0), F(args, 1), TextArgument(args, 2).get(), -1, -1, C(args, 3), C(args, 4), C(args, 5),
                  C(args, 6), F(args, 7));
}
TEXT_BUILTIN(F_DrawTextExtColour) {
  Text_DrawColour(F(args, 0), F(args, 1), TextArgument(args, 2).get(), I(args, 3), float(I(args, 4)), C(args, 5),
                  C(args, 6), C(args, 7), C(args, 8), F(args, 9));
}
TEXT_BUILTIN(F_DrawTextTransformed) {
  Text_DrawTransformed(F(args, 0), F(args, 1), TextArgument(args, 2).get(), -1, -1, F(args, 3), F(args, 4),
                       F(args, 5));
}
TEXT_BUILTIN(F_DrawTextExtTransformed) {
  Text_DrawTransformed(F(args, 0), F(args, 1), TextArgument(args, 2).get(), I(args, 3), float(I(args, 4)), F(args, 5),
                       F(args, 6), F(args, 7));
}
TEXT_BUILTIN(F_DrawTextTransformedColour) {
  Text_DrawTransformedColour(F(args, 0), F(args, 1), TextArgument(args, 2).get(), -1, -1, F(args, 3), F(args, 4),
                             F(args, 5), C(args, 6), C(args, 7), C(args, 8), C(args, 9), F(args, 10));
}
TEXT_BUILTIN(F_DrawTextExtTransformedColour) {
  Text_DrawTransformedColour(F(args, 0), F(args, 1), TextArgument(args, 2).get(), I(args, 3), float(I(args, 4)),
                             F(args, 5), F(args, 6), F(args, 7), C(args, 8), C(args, 9), C(args, 10), C(args, 11),
                             F(args, 12));
}

TEXT_BUILTIN(F_StringWidth) { AnswerNumber(result, Text_Width(TextArgument(args, 0).get(), -1)); }
TEXT_BUILTIN(F_StringHeight) { AnswerNumber(result, Text_Height(TextArgument(args, 0).get(), -1, -1)); }
TEXT_BUILTIN(F_StringWidthExt) {
  AnswerNumber(result, Text_Width(TextArgument(args, 0).get(), float(I(args, 2))));
}
TEXT_BUILTIN(F_StringHeightExt) {
  AnswerNumber(result, Text_Height(TextArgument(args, 0).get(), I(args, 1), float(I(args, 2))));
}

TEXT_BUILTIN(F_DrawSetFont) { Text_SetFont(I(args, 0)); }
TEXT_BUILTIN(F_DrawSetHAlign) { Text_SetHAlign(I(args, 0)); }
TEXT_BUILTIN(F_DrawSetVAlign) { Text_SetVAlign(I(args, 0)); }
TEXT_BUILTIN(F_DrawGetFont) { AnswerNumber(result, Text_GetFont()); }
TEXT_BUILTIN(F_DrawGetHAlign) { AnswerNumber(result, Text_GetHAlign()); }
TEXT_BUILTIN(F_DrawGetVAlign) { AnswerNumber(result, Text_GetVAlign()); }

const GraphicsRegistration kTextFunctions[] = {
    {"draw_text", F_DrawText, 3},
    {"draw_text_ext", F_DrawTextExt, 5},
    {"draw_text_colour", F_DrawTextColour, 8},
    {"draw_text_color", F_DrawTextColour, 8},
    {"draw_text_ext_colour", F_DrawTextExtColour, 10},
    {"draw_text_ext_color", F_DrawTextExtColour, 10},
    {"draw_text_transformed", F_DrawTextTransformed, 6},
    {"draw_text_ext_transformed", F_DrawTextExtTransformed, 8},
    {"draw_text_transformed_colour", F_DrawTextTransformedColour, 11},
    {"draw_text_transformed_color", F_DrawTextTransformedColour, 11},
    {"draw_text_ext_transformed_colour", F_DrawTextExtTransformedColour, 13},
    {"draw_text_ext_transformed_color", F_DrawTextExtTransformedColour, 13},
    {"string_width", F_StringWidth, 1},
    {"string_height", F_StringHeight, 1},
    {"string_width_ext", F_StringWidthExt, 3},
    {"string_height_ext", F_StringHeightExt, 3},
    {"draw_set_font", F_DrawSetFont, 1},
    {"draw_set_halign", F_DrawSetHAlign, 1},
    {"draw_set_valign", F_DrawSetVAlign, 1},
    {"draw_get_font", F_DrawGetFont, 0},
    {"draw_get_halign", F_DrawGetHAlign, 0},
    {"draw_get_valign", F_DrawGetVAlign, 0},
};

}  // namespace

GraphicsRegistrationTable TextFunctionTable() { return MakeTable(kTextFunctions); }
