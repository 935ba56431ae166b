#pragma once
// How a drawn picture is mixed with what is already there: result = src * source + dst * destination.
// The factor numbers are the ones description files use (the OpenGL enumerants).
namespace eng {

enum class BlendFactor {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;

    /// Ordinary drawing of pictures whose colours are already multiplied by their alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    /// Replaces what is there, alpha included.
    static const BlendFunc DISABLE;
    /// Removes alpha where the picture is opaque (painting with an eraser).
    static const BlendFunc ERASE;

    /// A factor from its number; unknown numbers give `fallback`.
    [[nodiscard]] static BlendFactor factorFromNumber(int number, BlendFactor fallback);
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha,
                                                              BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};
inline constexpr BlendFunc BlendFunc::ERASE{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};

inline BlendFactor BlendFunc::factorFromNumber(int number, BlendFactor fallback) {
    switch (number) {
        case 0:
            return BlendFactor::Zero;
        case 1:
            return BlendFactor::One;
        default:
            if (number >= 0x0300 && number <= 0x0307) return static_cast<BlendFactor>(number);
            return fallback;
    }
}

}  // namespace eng
