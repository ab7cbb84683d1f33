// The colour-blind palette keeps every pair of colours that tells the player something apart for protanopes,
// deuteranopes and tritanopes alike; the standard palette, with its red-to-green health bar, does not, which
// is what the check is for. And the colours worked out from a palette: the health bar along its three stops
// and an enemy's tint from its effects.
#include "core/info_palette.h"
#include "tests/support/colour_vision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plainly another colour at a glance, even at the size of a health bar.
constexpr float Apart = 30.0f;

struct TellingPair {
    std::string What;
    Color A;
    Color B;
};

// Every pair of colours that must not be taken for each other, in one palette.
std::vector<TellingPair> TellingPairs(const InfoColors& p) {
    return {
        {"plated and shielded hulls", p.Plated, p.Shielded},
        {"plated and shielded hulls, lit", p.PlatedLight, p.ShieldedLight},
        {"plated and shielded hulls, shaded", p.PlatedDark, p.ShieldedDark},
        {"health low and half", p.HealthLow, p.HealthHalf},
        {"health half and full", p.HealthHalf, p.HealthFull},
        {"health low and full", p.HealthLow, p.HealthFull},
        {"slowed and untinted", p.EnemyTint(1.0f, false), Color::White()},
        {"weakened and untinted", p.EnemyTint(0.0f, true), Color::White()},
        {"slowed and weakened", p.EnemyTint(1.0f, false), p.EnemyTint(0.0f, true)},
        {"both and slowed", p.EnemyTint(1.0f, true), p.EnemyTint(1.0f, false)},
        {"both and weakened", p.EnemyTint(1.0f, true), p.EnemyTint(0.0f, true)},
        {"fire reach and aura reach", p.FireRange, p.AuraRange},
        {"aura reach and aura cover", p.AuraRange, p.AuraCovered},
        {"damage strike and slow strike", p.StrikeDamage, p.StrikeSlow},
        {"damage strike allowed and not", p.StrikeDamage, p.StrikeForbidden},
        {"slow strike allowed and not", p.StrikeSlow, p.StrikeForbidden},
        {"price too dear and affordable (white)", p.PriceTooDear, Color::White()},
    };
}

constexpr ColourVision Deficiencies[] = {ColourVision::Protanopia, ColourVision::Deuteranopia,
                                         ColourVision::Tritanopia};

float SeenApart(ColourVision vision, const TellingPair& pair) {
    return ColourDifference(SeenWith(vision, pair.A), SeenWith(vision, pair.B));
}

TEST(InfoPaletteTest, EveryTellingPairOfTheColourBlindPaletteStaysApartForEveryDeficiency) {
    for (const TellingPair& pair : TellingPairs(InfoPalette::Of(PaletteKind::ColourBlind))) {
        for (ColourVision vision : Deficiencies) {
            EXPECT_GE(SeenApart(vision, pair), Apart) << pair.What << " with " << ColourVisionName(vision);
        }
        EXPECT_GE(SeenApart(ColourVision::Normal, pair), Apart) << pair.What << " with normal vision";
    }
}

TEST(InfoPaletteTest, TheStandardHealthBarRunsRedToGreenThatDeuteranopesCannotTellApart) {
    const InfoColors& standard = InfoPalette::Of(PaletteKind::Standard);
    const TellingPair health{"health low and full", standard.HealthLow, standard.HealthFull};
    EXPECT_GE(SeenApart(ColourVision::Normal, health), Apart);
    EXPECT_LT(SeenApart(ColourVision::Deuteranopia, health), Apart);
}

TEST(InfoPaletteTest, TheHealthColourRunsThroughItsThreeStopsAndClampsOutside) {
    const InfoColors& p = InfoPalette::Of(PaletteKind::ColourBlind);
    struct Case {
        float Fraction;
        Color Expected;
    };
    for (const Case& c : {Case{-1.0f, p.HealthLow}, Case{0.0f, p.HealthLow}, Case{0.5f, p.HealthHalf},
                          Case{1.0f, p.HealthFull}, Case{2.0f, p.HealthFull},
                          Case{0.25f, Color::Lerp(p.HealthLow, p.HealthHalf, 0.5f)}}) {
        EXPECT_EQ(p.HealthAt(c.Fraction), c.Expected) << c.Fraction;
    }
}

TEST(InfoPaletteTest, AnEnemyIsUntintedWithoutEffectsAndTintedFullyAtTheirStrongest) {
    for (PaletteKind kind : {PaletteKind::Standard, PaletteKind::ColourBlind}) {
        const InfoColors& p = InfoPalette::Of(kind);
        EXPECT_EQ(p.EnemyTint(0.0f, false), Color::White());
        EXPECT_EQ(p.EnemyTint(1.0f, false), p.Slowed.WithAlpha(1.0f));
        EXPECT_EQ(p.EnemyTint(3.0f, false), p.Slowed.WithAlpha(1.0f)) << "a share past the slowest";
        EXPECT_EQ(p.EnemyTint(0.0f, true), p.ArmourBroken.WithAlpha(1.0f));
    }
}

} // namespace
