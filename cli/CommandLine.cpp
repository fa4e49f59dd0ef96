/*
 * Turns the program's arguments into a request and a set of effect settings, and writes the help
 * text. Parsing starts from the defaults, lets each option overwrite them in the order given, and
 * only then applies the effect rules and checks which options go together, so those checks do not
 * depend on the order of the options. Options that set an effect go through a table of handlers;
 * the flags and the preview are dealt with in the parsing loop. Bad usage is reported by throwing
 * EUsageError. The help draws on the same lists, limits and defaults as the parser.
 */
#include "cli/CommandLine.h"

#include "engine/settings/EffectChoices.h"
#include "engine/settings/EffectDefaults.h"
#include "engine/settings/EffectRules.h"
#include "engine/settings/LinkSize.h"
#include "engine/settings/SelectorList.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace quillory {

namespace {

template <typename List>
std::string Joined(const List& items)
{
    std::string text;
    for (const auto& item : items) {
        if (!text.empty())
            text += ", ";
        text += item;
    }
    return text;
}

/// Where the descriptions of the option table begin, and where lines end.
constexpr std::size_t kDescriptionColumn = 27;
// Only text passed through Wrapped is held to this width; lines written out in UsageText must be
// kept short by hand.
constexpr std::size_t kHelpWidth = 80;

/// @p head, then the words of @p text, put into lines of at most kHelpWidth
/// columns that go on at kDescriptionColumn; each line ends in a line break.
std::string Wrapped(const std::string& head, const std::string& text)
{
    std::string lines = head;
    std::size_t column = head.size();
    std::size_t at = 0;
    while (at < text.size()) {
        // The search starts one past the current place, so each word after the first carries its
        // leading space: "a bc" is split into "a" and " bc". The minimum turns "not found" into
        // the end of the text.
        const std::size_t end = std::min(text.find(' ', at + 1), text.size());
        const std::string_view word(text.data() + at, end - at);
        // The second condition lets a word too long for any line stand at the description column;
        // without it such a word would leave an empty line before it.
        if (column + word.size() > kHelpWidth && column > kDescriptionColumn) {
            lines += "\n" + std::string(kDescriptionColumn, ' ');
            column = kDescriptionColumn;
            // The space that parted the words is dropped at a line start. This needs something
            // besides spaces in the word, so the text must have single spaces between words and
            // none at its end.
            const std::string_view bare = word.substr(word.find_first_not_of(' '));
            lines += bare;
            column += bare.size();
        } else {
            lines += word;
            column += word.size();
        }
        at = end;
    }
    return lines + "\n";
}

template <typename List>
bool Contains(const List& items, const std::string& value)
{
    return std::find(items.begin(), items.end(), value) != items.end();
}

// Never returns, so the callers can go on to use the value after a failed test without an else
// branch.
[[noreturn]] void Refuse(const std::string& option, const std::string& accepts)
{
    throw EUsageError("option --" + option + " takes " + accepts);
}

// Plain decimal without sign or leading zeros, within 0..last.
std::string Number(const std::string& option, const std::string& value, int last)
{
    const std::string accepts = "a whole number from 0 to " + std::to_string(last);
    // The order matters: length and digits are tested before std::stoi, which therefore cannot
    // throw or overflow. "0" and "10" pass the form test, "07", "+5" and "100" do not. The
    // two-digit limit means that last must stay below 100. The text itself is returned, as the
    // settings keep numbers as strings.
    if (value.empty() || value.size() > 2 || (value.size() > 1 && value[0] == '0')
        || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })
        || std::stoi(value) > last)
        Refuse(option, accepts);
    return value;
}

// The match is exact, upper and lower case included, and the refusal lists every accepted value.
std::string OneOf(const std::string& option, const std::string& value, const auto& choices)
{
    if (!Contains(choices, value))
        Refuse(option, "one of: " + Joined(choices));
    return value;
}

// A comma-separated list of CSS selectors, refused as a browser would.
std::string Selectors(const std::string& option, const std::string& value)
{
    if (const std::string problem = SelectorListProblem(value); !problem.empty())
        throw EUsageError("option --" + option + " takes CSS selectors separated by commas: " + problem);
    return value;
}

// What --animate asked for, kept apart from the settings until all options are read. The handler's
// table fills it by position, so the order of the two fields matters.
struct Animate {
    bool headings;
    bool images;
};

using OptionHandler = std::function<void(const std::string& value, TEffectSettings&, std::optional<Animate>&)>;

// Maps an option's name, without its dashes, to the code that checks and stores its value. The
// table is built on the first call and shared after that. Each entry expects a value, so an option
// that takes none cannot be added here: the parsing loop would swallow the argument after it.
const std::map<std::string, OptionHandler>& EffectOptions()
{
    static const std::map<std::string, OptionHandler> options{
        {"links",
            [](const std::string& v, TEffectSettings& s, auto&) {
                s.LinkColor = OneOf("links", v, kColorNames);
                // "None" has to be among the colour names to get this far. It is stored as the
                // colour and also switches links off; a later --links with a real colour switches
                // them on again.
                s.LinksOn = v != "None";
            }},
        {"link-size",
            [](const std::string& v, TEffectSettings& s, auto&) {
                // An empty value, as in --link-size=, is accepted and means normal.
                if (!v.empty() && !IsLinkSize(v))
                    Refuse("link-size",
                        "normal, a number of points, a number with a unit (14px, 1.2em, 120%) or a size "
                        "keyword (small, large)");
                s.LinkSize = v.empty() ? "normal" : v;
            }},
        {"font-weight",
            [](const std::string& v, TEffectSettings& s, auto&) {
                s.FontWeight = OneOf("font-weight", v, kFontWeights);
            }},
        {"font-style",
            [](const std::string& v, TEffectSettings& s, auto&) { s.FontStyle = OneOf("font-style", v, kFontStyles); }},
        {"enter",
            [](const std::string& v, TEffectSettings& s, auto&) {
                // Naming a transition also switches it on, even number 0. A refused number throws
                // before either field changes.
                s.EnterTrans = Number("enter", v, kLastTransition);
                s.EnterTransOn = true;
            }},
        {"exit",
            [](const std::string& v, TEffectSettings& s, auto&) {
                s.ExitTrans = Number("exit", v, kLastTransition);
                s.ExitTransOn = true;
            }},
        {"image-transition",
            [](const std::string& v, TEffectSettings& s, auto&) {
                s.OtherTrans = Number("image-transition", v, kLastTransition);
                s.OtherTransOn = true;
            }},
        {"enter-duration",
            [](const std::string& v, TEffectSettings& s, auto&) {
                // A duration is only stored: it does not switch its transition on, here or in the
                // two options below.
                s.EnterDur = Number("enter-duration", v, kLongestDuration);
            }},
        {"exit-duration",
            [](const std::string& v, TEffectSettings& s, auto&) {
                s.ExitDur = Number("exit-duration", v, kLongestDuration);
            }},
        {"image-duration",
            [](const std::string& v, TEffectSettings& s, auto&) {
                s.OtherDur = Number("image-duration", v, kLongestDuration);
            }},
        {"animation",
            [](const std::string& v, TEffectSettings& s, auto&) {
                // "off" is taken before the list of names is consulted, and leaves the animation's
                // name as it was.
                if (v == "off") {
                    s.AnimationOn = false;
                    return;
                }
                s.Animation = OneOf("animation", v, kAnimationNames);
                s.AnimationOn = true;
            }},
        {"only", [](const std::string& v, TEffectSettings& s, auto&) { s.OnlyInside = Selectors("only", v); }},
        {"skip", [](const std::string& v, TEffectSettings& s, auto&) { s.SkipInside = Selectors("skip", v); }},
        {"target",
            [](const std::string& v, TEffectSettings& s, auto&) {
                const auto target = TargetNamed(v);
                if (!target)
                    Refuse("target", "one of: ie4, current");
                s.Target = *target;
            }},
        {"animate",
            [](const std::string& v, TEffectSettings&, std::optional<Animate>& animate) {
                static const std::map<std::string, Animate> choices{{"headings", {true, false}},
                    {"images", {false, true}}, {"both", {true, true}}, {"none", {false, false}}};
                const auto found = choices.find(v);
                if (found == choices.end())
                    Refuse("animate", "one of: headings, images, both, none");
                // A repeated --animate replaces the earlier one; the settings are changed only in
                // Reconcile.
                animate = found->second;
            }},
    };
    return options;
}

// Runs once, after the last option. Without --animate the defaults for headings and images stand.
// The effect rules come last so that they see the final values, whatever order the options came
// in.
void Reconcile(TEffectSettings& settings, const std::optional<Animate>& animate)
{
    if (animate) {
        settings.AniHeadings = animate->headings;
        settings.AniImages = animate->images;
    }
    ApplyEffectRules(settings);
}

} // namespace

// Settings are written while the arguments are read, so after an EUsageError they may hold part of
// the command line and should not be used.
TConvertRequest ParseCommandLine(const std::vector<std::string>& args, TEffectSettings& settings)
{
    TConvertRequest request;
    std::vector<std::string> operands;
    std::optional<Animate> animate;
    bool readStdin = false;
    // Must come before the loop, or the defaults would overwrite what the user chose.
    ApplyEffectDefaults(settings);

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after a bare "--" is an operand, which allows folder names that begin with a
        // dash.
        if (arg == "--") {
            operands.insert(operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // Help and version return at once: later arguments are not looked at and the effect rules
        // are not applied. An error in an earlier argument still wins, so "--bogus --help" is
        // refused while "--help --bogus" shows the help.
        if (arg == "--help" || arg == "-h") {
            request.Action = TConvertRequest::Mode::ShowHelp;
            return request;
        }
        if (arg == "--version") {
            request.Action = TConvertRequest::Mode::ShowVersion;
            return request;
        }
        if (arg == "--stdin") {
            readStdin = true;
            continue;
        }
        if (arg == "--shared-assets") {
            settings.SharedAssets = true;
            continue;
        }
        if (arg == "--preview" || arg.starts_with("--preview=")) {
            if (arg == "--preview" && i + 1 >= args.size())
                throw EUsageError("option --preview needs a value");
            request.Action = TConvertRequest::Mode::Preview;
            // The separate form takes the next argument whatever it looks like. An empty page gets
            // through here and is refused after the loop.
            request.Source = arg == "--preview" ? args[++i] : arg.substr(std::string_view("--preview=").size());
            continue;
        }
        // The length test comes first, so an empty argument is never indexed. Both an empty
        // argument and a lone "-" count as operands.
        if (arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
            continue;
        }
        if (arg.rfind("--", 0) != 0)
            throw EUsageError("unknown option " + arg);

        // Only the first equals sign splits. In "--links=Navy" it is at 7, so the name is the 5
        // characters from 2 and the value starts at 8; a selector such as a[rel=next] keeps its
        // own equals sign.
        const auto equals = arg.find('=');
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const auto handler = EffectOptions().find(name);
        // Looked up before the value is fetched, so a mistyped name at the end is reported as
        // unknown and not as lacking a value.
        if (handler == EffectOptions().end())
            throw EUsageError("unknown option --" + name);
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else {
            if (i + 1 >= args.size())
                throw EUsageError("option --" + name + " needs a value");
            // Steps over the value so that the loop does not read it as an argument of its own.
            // Even one that begins with dashes is taken.
            value = args[++i];
        }
        handler->second(value, settings, animate);
    }
    Reconcile(settings, animate);
    // Tested after the loop because --target may follow the options that depend on it.
    if (settings.SharedAssets && settings.Target != TOutputTarget::otCurrent)
        throw EUsageError("--shared-assets is for --target=current only");
    // Looks at the stored lists, not at whether the options were given.
    if ((!settings.OnlyInside.empty() || !settings.SkipInside.empty()) && settings.Target != TOutputTarget::otCurrent)
        throw EUsageError("--only and --skip are for --target=current only");
    // Handled before standard input and the folders, so that mixing the modes gets the preview's
    // own message. The page travels in Source, and Dest is left unset.
    if (request.Action == TConvertRequest::Mode::Preview) {
        if (settings.Target != TOutputTarget::otCurrent)
            throw EUsageError("--preview is for --target=current only: today's browsers cannot play the ie4 markup");
        if (readStdin || !operands.empty() || settings.SharedAssets)
            throw EUsageError("--preview takes no SOURCE, DEST, --stdin or --shared-assets");
        if (request.Source.empty())
            throw EUsageError("--preview needs a page");
        return request;
    }

    if (readStdin) {
        if (!operands.empty())
            throw EUsageError("--stdin takes no SOURCE or DEST");
        if (settings.SharedAssets)
            throw EUsageError("--shared-assets writes files into DEST: it does not go with --stdin");
        request.Action = TConvertRequest::Mode::ConvertStdin;
        return request;
    }
    // Reached only for a folder conversion, which leaves Action at the value it was constructed
    // with.
    if (operands.size() != 2)
        throw EUsageError("expected SOURCE and DEST folders");
    request.Source = operands[0];
    request.Dest = operands[1];
    return request;
}

// Names, limits and most defaults are read from the tables the parser uses, so a new colour or a
// higher limit shows up here by itself. A new option needs its own line.
std::string UsageText()
{
    const TEffectDefaults& d = kEffectDefaults;
    const auto dflt = [](std::string_view value) { return " (default " + std::string(value) + ")"; };
    // An effect that is off by default is shown as "off", even if the defaults hold a value for
    // it.
    const std::string_view enter = d.EnterTransOn ? d.EnterTrans : "off";
    const std::string_view animation = d.AnimationOn ? d.Animation : "off";
    // Turns the two flags back into the word that --animate would take for them.
    const std::string_view animate = d.AniHeadings ? (d.AniImages ? "both" : "headings") : (d.AniImages ? "images" : "none");
    std::string help = "Usage: quillory-convert [OPTION]... SOURCE DEST\n"
                       "  or:  quillory-convert [OPTION]... --stdin\n"
                       "  or:  quillory-convert --target=current [OPTION]... --preview=PAGE\n"
                       "Copy SOURCE's contents into DEST and turn every page (*.htm*) so copied into\n"
                       "a Dynamic HTML page; with --stdin, convert one page from standard input\n"
                       "to standard output (CR LF line ends for ie4, the page's own for current).\n"
                       "\n"
                       "Options (--opt=VALUE and --opt VALUE both work):\n"
                       "  --target=ie4             pages for Internet Explorer 4 browsers (default):\n"
                       "                           the original Dynamic HTML markup and scripts\n"
                       "  --target=current         pages for today's browsers: the page keeps every\n"
                       "                           byte and line break and gains one style sheet, and\n"
                       "                           one script when an effect needs it, for every link,\n"
                       "                           heading and picture; each is in place at most 2 s\n"
                       "                           after it could be seen; converting such a page\n"
                       "                           again with the same options changes nothing\n"
                       "  --shared-assets          with --target=current: write the style sheet and\n"
                       "                           script once, as quillory-effects-2-HASH.css and .js\n"
                       "                           at DEST's root, and link every page to them instead\n"
                       "                           of putting them into each page; a file of that name\n"
                       "                           that is not ours is never replaced, and the pages\n"
                       "                           then carry them themselves\n"
                       "  --only=SELECTORS         with --target=current: effects only on elements in\n"
                       "                           or inside these, comma-separated CSS selectors\n"
                       "                           (main, article)\n"
                       "  --skip=SELECTORS         with --target=current: no effects on elements in or\n"
                       "                           inside these (nav, header, footer, .sidebar)\n"
                       "  --preview=PAGE           with --target=current: convert PAGE alone into a new\n"
                       "                           folder under $TMPDIR (or /tmp), its addresses still\n"
                       "                           reaching PAGE's folder, and print the copy's path;\n"
                       "                           the caller removes the folder\n"
                       "\n"
                       "Effects:\n";
    // Each head passed to Wrapped is padded to 27 columns, so the first line of a description
    // starts where its later lines do.
    help += Wrapped("  --links=COLOR            ",
        "link hover colour; None turns it off" + dflt(d.LinkColor) + ": " + Joined(kColorNames));
    help += Wrapped("  --link-size=SIZE         ",
        "hover font size: points, a size with its unit (14px, 1.2em, 120%), a size keyword (small, large) or normal"
            + dflt(d.LinkSize));
    help += Wrapped("  --font-weight=W          ", Joined(kFontWeights) + dflt(d.FontWeight));
    help += Wrapped("  --font-style=S           ", Joined(kFontStyles) + dflt(d.FontStyle));
    const std::string transitions = " transition 0 to " + std::to_string(kLastTransition);
    const std::string seconds = "seconds, 0 to " + std::to_string(kLongestDuration);
    help += "  --enter=N                page-enter" + transitions + dflt(enter) + "\n";
    // The "off" here and for the image transition is fixed text, to be changed by hand if those
    // defaults change.
    help += "  --exit=N                 page-exit" + transitions + " (default off)\n";
    help += "  --image-transition=N     image reveal" + transitions + " (default off)\n";
    help += "  --enter-duration=S       " + seconds + dflt(d.EnterDur) + "\n";
    help += "  --exit-duration=S        " + seconds + dflt(d.ExitDur) + "\n";
    help += "  --image-duration=S       " + seconds + dflt(d.OtherDur) + "\n";
    help += Wrapped("  --animation=NAME         ", "off or one of" + dflt(animation) + ": " + Joined(kAnimationNames));
    help += "  --animate=WHAT           headings, images, both or none" + dflt(animate) + ";\n";
    help += "                           images are not animated with an image transition\n"
            "                           or a word animation\n"
            "\n"
            "  -h, --help               show this help and exit\n"
            "      --version            show the version and exit\n"
            "\n"
            "Exit status: 0 when done, 1 when a file could not be copied, read or written,\n"
            "a page was left unconverted or the run was interrupted, 2 for bad usage.\n";
    return help;
}

} // namespace quillory
