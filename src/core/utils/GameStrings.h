#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tidora {

// Texts shown for amounts of money.
class GameStrings {
public:
    // Scale suffixes, kept as authored: entry n is shown for amounts from 1000^(n + 1) on. Only
    // the first three letters of an entry are ever shown.
    static constexpr std::array<std::string_view, 101> NUMBERS_NAMES = {"k",
                                                                        "m",
                                                                        "billion",
                                                                        "trillion",
                                                                        "quadrillion",
                                                                        "quintillion",
                                                                        "sextillion",
                                                                        "septillion",
                                                                        "octillion",
                                                                        "quintillion",
                                                                        "decillion",
                                                                        "undecillion",
                                                                        "dodecillion",
                                                                        "tredecillion",
                                                                        "Quattuordecillion",
                                                                        "quindecillion",
                                                                        "seksdetsillionion",
                                                                        "septemdecillion",
                                                                        "octodecillion",
                                                                        "new million",
                                                                        "vigintillion",
                                                                        "unvigintillion",
                                                                        "duovigintillion",
                                                                        "trevigintillion",
                                                                        "quattuorvigintillion",
                                                                        "quinvigintillion",
                                                                        "sexvigintillion",
                                                                        "septenvigintillion",
                                                                        "octovigintillion",
                                                                        "novemvigintillion",
                                                                        "trigintillion",
                                                                        "untrigintillion",
                                                                        "duotrigintillion",
                                                                        "trestrigintillion",
                                                                        "quattuortrigintillion",
                                                                        "quintrigintillion",
                                                                        "sextrigintillion",
                                                                        "septentrigintillion",
                                                                        "octotrigintillion",
                                                                        "novemtrigintillion",
                                                                        "quadragintillion",
                                                                        "unquadragintillion",
                                                                        "duoquadragintillion",
                                                                        "trequadragintillion",
                                                                        "quattuorquadragintillion",
                                                                        "quinquadragintillion",
                                                                        "sexquadragintillion",
                                                                        "septenquadragintillion",
                                                                        "octoquadragintillion",
                                                                        "novemquadragintillion",
                                                                        "quinquagintillion",
                                                                        "unquinquagintillion",
                                                                        "duoquinquagintillion",
                                                                        "trequinquagintillion",
                                                                        "quattuorquinquagintillion",
                                                                        "quinquinquagintillion",
                                                                        "sexquinquagintillion",
                                                                        "septenquinquagintillion",
                                                                        "octoquinquagintillion",
                                                                        "novemquinquagintillion",
                                                                        "sexagintillion",
                                                                        "unsexagintillion",
                                                                        "duosexagintillion",
                                                                        "tresexagintillion",
                                                                        "quattuorsexagintillion",
                                                                        "quinsexagintillion",
                                                                        "sexsexagintillion",
                                                                        "septensexagintillion",
                                                                        "octosexagintillion",
                                                                        "novemsexagintillion",
                                                                        "septuagintillion",
                                                                        "unseptuagintillion",
                                                                        "duoseptuagintillion",
                                                                        "treseptuagintillion",
                                                                        "quattuorseptuagintillion",
                                                                        "quinseptuagintillion",
                                                                        "sexseptuagintillion",
                                                                        "septenseptuagintillion",
                                                                        "octoseptuagintillion",
                                                                        "novemseptuagintillion",
                                                                        "octogintillion",
                                                                        "unoctogintillion",
                                                                        "duooctogintillion",
                                                                        "treoctogintillion",
                                                                        "quattuoroctogintillion",
                                                                        "quinoctogintillion",
                                                                        "sexoctogintillion",
                                                                        "septoctogintillion",
                                                                        "octooctogintillion",
                                                                        "novemoctogintillion",
                                                                        "nonagintillion",
                                                                        "unnonagintillion",
                                                                        "duononagintillion",
                                                                        "trenonagintillion",
                                                                        "quattuornonagintillion",
                                                                        "quinnonagintillion",
                                                                        "sexnonagintillion",
                                                                        "septennonagintillion",
                                                                        "octononagintillion",
                                                                        "novemnonagintillion",
                                                                        "centillion"};

    // A short text for a large amount: "1.23 k" for 1234, "12.3 k" for 12345, "1.50 m" for
    // 1500000. Amounts below 1000 (and negative ones) are written with `defaultFormat`
    // (a `NumberFormat` pattern such as "0"). The scaled number is cut, not rounded, to two
    // decimals and to three digits. NaN and infinities are logged and written as 0.
    static std::string GetMoneyShortVariant(double value, std::string_view defaultFormat);
    // The same in single precision, with the scaled number rounded to the nearest two decimals
    // instead of cut: 1999 gives "2.00 k" here and "1.99 k" from the double form.
    static std::string GetMoneyShortVariant(int i, std::string_view defaultFormat);
};

}  // namespace tidora
