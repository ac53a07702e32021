// The colour built-ins: packing, hue/saturation/value and merging.
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics_API/Colour.h"

namespace {


GRAPHICS_BUILTIN(F_MakeColourRGB) {
  const uint32_t red = uint32_t(KVGI32(args, 0)), green = uint32_t(KVGI32(args, 1)), blue = uint32_t(KVGI32(args, 2));
  AssignValueReal(result, double(int32_t((blue * 256u + green) * 256u + red)));
}

GRAPHICS_BUILTIN(F_MakeColourHSV) {
  AssignValueReal(result, double(Colour_FromHSV(HSV_Make(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2)))));
}

GRAPHICS_BUILTIN(F_MergeColour) {
  AssignValueReal(result, double(Colour_Merge(uint32_t(KVGI32(args, 0)), uint32_t(KVGI32(args, 1)), KVGF(args, 2))));
}

template <int Shift>
GRAPHICS_BUILTIN(F_ColourGetChannel) {
  AssignValueReal(result, double((uint32_t(KVGI32(args, 0)) >> Shift) & 0xFFu));
}

template <float HSVColour::*Field>
GRAPHICS_BUILTIN(F_ColourGetHSV) {
  AssignValueReal(result, double(Colour_ToHSV(uint32_t(KVGI32(args, 0))).*Field));
}

constexpr GraphicsRegistration kColourFunctions[] = {
    {"make_colour_rgb", F_MakeColourRGB, 3},
    {"make_color_rgb", F_MakeColourRGB, 3},
    {"make_colour", F_MakeColourRGB, 3},
    {"make_color", F_MakeColourRGB, 3},
    {"make_colour_hsv", F_MakeColourHSV, 3},
    {"make_color_hsv", F_MakeColourHSV, 3},
    {"merge_colour", F_MergeColour, 3},
    {"merge_color", F_MergeColour, 3},
    {"colour_get_red", F_ColourGetChannel<0>, 1},
    {"color_get_red", F_ColourGetChannel<0>, 1},
    {"colour_get_green", F_ColourGetChannel<8>, 1},
    {"color_get_green", F_ColourGetChannel<8>, 1},
    {"colour_get_blue", F_ColourGetChannel<16>, 1},
    {"color_get_blue", F_ColourGetChannel<16>, 1},
    {"colour_get_hue", F_ColourGetHSV<&HSVColour::h>, 1},
    {"color_get_hue", F_ColourGetHSV<&HSVColour::h>, 1},
    {"colour_get_saturation", F_ColourGetHSV<&HSVColour::s>, 1},
    {"color_get_saturation", F_ColourGetHSV<&HSVColour::s>, 1},
    {"colour_get_value", F_ColourGetHSV<&HSVColour::v>, 1},
    {"color_get_value", F_ColourGetHSV<&HSVColour::v>, 1},
};

}  // namespace

GraphicsRegistrationTable ColourFunctionTable() { return MakeTable(kColourFunctions); }

// Direct entries of compiled code.
int64_t ColourGetRed(int64_t colour) { return colour & 0xFF; }
int64_t ColourGetGreen(int64_t colour) { return (colour >> 8) & 0xFF; }
int64_t ColourGetBlue(int64_t colour) { return (colour >> 16) & 0xFF; }
