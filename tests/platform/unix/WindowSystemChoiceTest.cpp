/*
 * Runs two tables of described machines through ChooseWindowSystem and DisplayReachable, and
 * checks the answer as well as how often the costly questions were asked. Each test copies its row
 * into a fresh Machine, hands that to the function as its StartFacts, then compares the result and
 * reads the counters the calls left behind. Since no Machine outlives its test, counts never carry
 * over from one row to the next. The tables are the specification: a new rule is covered by adding
 * a row, not a test body.
 */
#include "unix/WindowSystemChoice.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace zelvato;

namespace {

// The plugins each Qt installs: Qt 6.4 has only the plain title bars (bradient); Qt 6.8 also
// GNOME's kind (adwaita).
const std::set<std::string> kQt64 = {"platforms/libqxcb.so", "platforms/libqwayland-generic.so",
                                     "platforms/libqwayland-egl.so",
                                     "wayland-decoration-client/libbradient.so"};
// Differs from kQt64 by libadwaita.so alone, so a pair of rows that swaps the two sets isolates
// what that file changes: with Xwayland, GNOME goes from "xcb" to null and neither question is
// asked, while weston gets "xcb" with both sets.
const std::set<std::string> kQt68 = {
    "platforms/libqxcb.so", "platforms/libqwayland-generic.so", "platforms/libqwayland-egl.so",
    "wayland-decoration-client/libbradient.so", "wayland-decoration-client/libadwaita.so"};
// With no Wayland platform plugin the compositor's answer is irrelevant: the rows using this set
// expect it not to be asked, and the X server to be asked once.
const std::set<std::string> kQtWithoutWayland = {"platforms/libqxcb.so"};

// A machine as the choice sees it, which counts what it was asked.
class Machine : public StartFacts {
public:
    std::map<std::string, std::string> variables;
    std::set<std::string> plugins;
    bool compositorDraws = false;
    bool xServer = false;
    // Mutable because the questions are const members, yet each call has to leave a trace for the
    // test to read.
    mutable int compositorAsked = 0;
    mutable int xServerAsked = 0;

    // A variable that is not in the map reads as empty, so a row cannot tell an unset variable
    // from one set to nothing.
    [[nodiscard]] std::string environment(const char* name) const override {
        const auto found = variables.find(name);
        return found == variables.end() ? "" : found->second;
    }
    [[nodiscard]] bool qtHasPlugin(std::string_view file) const override {
        // The set compares std::string keys only, so the view is copied into one. The match is
        // exact and includes the folder, as in "platforms/libqxcb.so".
        return plugins.count(std::string(file)) != 0;
    }
    [[nodiscard]] bool compositorDrawsTitleBars() const override {
        ++compositorAsked;
        return compositorDraws;
    }
    [[nodiscard]] bool x11Reachable() const override {
        ++xServerAsked;
        return xServer;
    }
};

// Rows fill this by position, so a field added or moved here shifts the meaning of every row; the
// neighbouring bools would still compile when swapped.
struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::vector<std::string> arguments; // after the program's own name
    std::set<std::string> plugins;
    bool compositorDraws;
    bool xServer;
    const char* chosen; // null: Qt's own choice stands
    bool asksCompositor;
    bool asksXServer;
};

// This map and the two below must stay above kCases: objects in one file are initialised in order,
// and the table copies them while it is built.
const std::map<std::string, std::string> kGnomeWayland = {{"XDG_SESSION_TYPE", "wayland"},
                                                          {"XDG_CURRENT_DESKTOP", "GNOME"},
                                                          {"WAYLAND_DISPLAY", "wayland-0"}};
const std::map<std::string, std::string> kWestonWayland = {{"XDG_SESSION_TYPE", "wayland"},
                                                           {"XDG_CURRENT_DESKTOP", "weston"},
                                                           {"WAYLAND_DISPLAY", "wayland-0"}};
const std::map<std::string, std::string> kKdeWayland = {{"XDG_SESSION_TYPE", "wayland"},
                                                        {"XDG_CURRENT_DESKTOP", "KDE"},
                                                        {"WAYLAND_DISPLAY", "wayland-0"}};

// Takes the map by value, so the shared session stays as it was for other rows. An existing name
// is replaced (XDG_CURRENT_DESKTOP becomes "ubuntu:GNOME"), a new one such as QT_QPA_PLATFORM is
// added as a fourth entry.
std::map<std::string, std::string> With(std::map<std::string, std::string> variables,
                                        const std::string& name, const std::string& value) {
    variables[name] = value;
    return variables;
}

// clang-format off
// One row a case: the session, the arguments, Qt's plugins, whether the compositor draws title
// bars, whether an X server answers; then the choice, and whether the compositor and the X server
// had to be asked.
const Case kCases[] = {
    {"an X11 session", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, {}, kQt64, false, true,
     nullptr, false, false},
    {"no session named", {}, {}, kQt68, false, true, nullptr, false, false},
    {"GNOME on Wayland, Qt 6.4, with Xwayland", kGnomeWayland, {}, kQt64, false, true,
     "xcb", true, true},
    {"GNOME on Wayland, Qt 6.4, without Xwayland", kGnomeWayland, {}, kQt64, false, false,
     nullptr, true, true},
    {"GNOME on Wayland, Qt 6.8 (its GNOME title bars), with Xwayland", kGnomeWayland, {}, kQt68,
     false, true, nullptr, false, false},
    {"GNOME on Wayland, Qt 6.8, without Xwayland", kGnomeWayland, {}, kQt68, false, false,
     nullptr, false, false},
    {"a desktop naming GNOME among others, Qt 6.8",
     With(kGnomeWayland, "XDG_CURRENT_DESKTOP", "ubuntu:GNOME"), {}, kQt68, false, true,
     nullptr, false, false},
    {"weston, Qt 6.8, with Xwayland", kWestonWayland, {}, kQt68, false, true, "xcb", true, true},
    {"weston, Qt 6.8, without Xwayland", kWestonWayland, {}, kQt68, false, false, nullptr, true,
     true},
    {"weston, Qt 6.4, with Xwayland", kWestonWayland, {}, kQt64, false, true, "xcb", true, true},
    {"a compositor that draws title bars, Qt 6.4, with Xwayland", kKdeWayland, {}, kQt64, true,
     true, nullptr, true, false},
    {"a compositor that draws title bars, Qt 6.8, with Xwayland", kKdeWayland, {}, kQt68, true,
     true, nullptr, true, false},
    {"title bars the user named (QT_WAYLAND_DECORATION), Qt 6.4",
     With(kWestonWayland, "QT_WAYLAND_DECORATION", "bradient"), {}, kQt64, false, true, nullptr,
     false, false},
    {"the user's QT_QPA_PLATFORM=wayland, Qt 6.4 on GNOME with Xwayland",
     With(kGnomeWayland, "QT_QPA_PLATFORM", "wayland"), {}, kQt64, false, true, nullptr, false,
     false},
    {"the user's QT_QPA_PLATFORM=xcb on weston", With(kWestonWayland, "QT_QPA_PLATFORM", "xcb"),
     {}, kQt68, false, true, nullptr, false, false},
    {"the user's -platform wayland, Qt 6.4 on GNOME", kGnomeWayland, {"-platform", "wayland"},
     kQt64, false, true, nullptr, false, false},
    {"the user's --platform wayland, on weston", kWestonWayland, {"--platform", "wayland"},
     kQt68, false, true, nullptr, false, false},
    {"another argument alone, Qt 6.4 on GNOME", kGnomeWayland, {"-style", "fusion"}, kQt64,
     false, true, "xcb", true, true},
    {"a Wayland session whose Qt lacks its Wayland plugin, with Xwayland", kGnomeWayland, {},
     kQtWithoutWayland, false, true, "xcb", false, true},
    {"a Wayland session whose Qt lacks its Wayland plugin, without Xwayland", kGnomeWayland, {},
     kQtWithoutWayland, false, false, nullptr, false, true},
};
// clang-format on

// What GoogleTest prints of a row: its name.
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

class WindowSystemChoice : public testing::TestWithParam<Case> {};

TEST_P(WindowSystemChoice, DecidesTheCase) {
    const Case& row = GetParam();
    Machine machine;
    machine.variables = row.variables;
    machine.plugins = row.plugins;
    machine.compositorDraws = row.compositorDraws;
    machine.xServer = row.xServer;
    // The program's name comes first, as in argv, so a row with "-platform" and "wayland" gives
    // three entries.
    std::vector<std::string> texts = {"zelvato"};
    texts.insert(texts.end(), row.arguments.begin(), row.arguments.end());
    // These point into the strings of texts, so they are taken only after its last insertion:
    // growing it later could move the strings and leave the pointers dangling.
    std::vector<char*> arguments;
    for (std::string& text : texts)
        arguments.push_back(text.data());

    const char* chosen = ChooseWindowSystem(machine, arguments);
    // Compares the characters, not the addresses, and takes two nulls as equal; a null against
    // "xcb" fails.
    EXPECT_STREQ(chosen, row.chosen) << row.name;
    // The compositor and the X server cost a connection each (and GNOME starts Xwayland for a
    // program that connects): they are asked only where the choice depends on them, once.
    EXPECT_EQ(machine.compositorAsked, row.asksCompositor ? 1 : 0) << row.name;
    // An exact count, so asking twice fails as surely as not asking. On the KDE rows the
    // compositor says yes, and the X server must then stay at 0.
    EXPECT_EQ(machine.xServerAsked, row.asksXServer ? 1 : 0) << row.name;
}

// A row's name as GoogleTest takes a test's name: letters and digits.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    // Replaces characters one for one, so "an X server" becomes "an_X_server". GoogleTest needs
    // the names within a suite to be distinct: two rows differing only in punctuation would clash.
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowSystemChoice, testing::ValuesIn(kCases), RowName<Case>);

// The expected question is separate from the expected answer: the row for the user's wayland with
// only a compositor is reachable without an X server, yet still expects it to be asked once.
struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> variables;
    bool xServer;
    bool reachable;
    bool asksXServer;
};

// clang-format off
const DisplayCase kDisplayCases[] = {
    {"offscreen needs none", {{"QT_QPA_PLATFORM", "offscreen"}}, false, true, false},
    {"an X server", {{"DISPLAY", ":0"}}, true, true, true},
    {"neither an X server nor a compositor", {}, false, false, true},
    {"a compositor without an X server", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, true, true},
    {"the user's xcb, with only a compositor",
     {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, false, true},
    {"the user's wayland, with only a compositor",
     {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, true, true},
    {"the user's wayland, with neither", {{"QT_QPA_PLATFORM", "wayland"}}, false, false, true},
};
// clang-format on

void PrintTo(const DisplayCase& row, std::ostream* out) {
    *out << row.name;
}

// A fixture of its own, because a parameterised suite has a single parameter type.
class DisplayReachability : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayReachability, SaysWhetherQtCanConnect) {
    const DisplayCase& row = GetParam();
    Machine machine;
    // Plugins and compositorDraws keep their defaults, an empty set and false, since these rows
    // describe neither.
    machine.variables = row.variables;
    machine.xServer = row.xServer;
    EXPECT_EQ(DisplayReachable(machine), row.reachable) << row.name;
    EXPECT_EQ(machine.xServerAsked, row.asksXServer ? 1 : 0) << row.name;
}

// The prefix "Cases" can be used again because the suite's name is part of the full test name.
// RowName needs its row type spelled out here to be passed as a function.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayReachability, testing::ValuesIn(kDisplayCases),
                         RowName<DisplayCase>);

} // namespace
