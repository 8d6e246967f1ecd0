#pragma once

#include "core/Color.h"
#include "dial/DialState.h"
#include "dial/Region.h"

#include <string_view>

// What each layer of the face is drawn from, taken out of the dial's state.
// A layer's pass sees only its input, so comparing two inputs tells whether
// the layer can look different: nothing else can reach it.
namespace pimbrel {

// The discs take no input: they look the same in every state.
struct NoInput
{
    static NoInput of(const DialState&) { return {}; }
    bool operator==(const NoInput&) const = default;
};

struct RingInput
{
    int lit_ticks = 0;
    bool alarm = false;
    bool blink = false;

    static RingInput of(const DialState& s) { return {s.lit_ticks, s.phase == Phase::Alarm, s.blink}; }
    bool operator==(const RingInput&) const = default;
};

struct ReadoutInput
{
    long long display_seconds = 0;
    bool colon_lit = true;
    bool alarm = false;
    bool blink = false;

    static ReadoutInput of(const DialState& s)
    {
        return {s.display_seconds, s.colon_lit, s.phase == Phase::Alarm, s.blink};
    }
    bool operator==(const ReadoutInput&) const = default;
};

// The labels and the buttons.
struct FaceInput
{
    bool muted = false;
    Region hover = Region::Outside;

    static FaceInput of(const DialState& s) { return {s.muted, s.hover}; }
    bool operator==(const FaceInput&) const = default;
};

// A view of the state's text: comparing it at every show copies nothing.
// It lives no longer than the state it was taken from.
struct HintInput
{
    std::string_view text;
    Color color;

    static HintInput of(const DialState& s) { return {s.hint, s.hint_color}; }
    bool operator==(const HintInput&) const = default;
};

} // namespace pimbrel
