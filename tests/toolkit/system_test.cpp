#include <string>
#include <utility>

#include "tests/toolkit/toolkit_fixture.h"
#include "zebmenu/host/posix/internal/machine_setup.h"

using namespace zeb;

namespace {

TEST(SystemQueries, DayNamesFollowTheCountry) {
  const struct {
    int country, weekday;
    const char* name;
  } cases[] = {{49, 0, "Sonntag"}, {49, 3, "Mittwoch"}, {49, 6, "Samstag"},
               {1, 0, "Sunday"},   {1, 4, "Thursday"},  {44, 6, "Saturday"}};
  for (const auto& c : cases) {
    pc::MachineConfig config;
    config.countryCode = c.country;
    host::HeadlessPc pc(config);
    pc.host.SetToday({2026, 1, 1, c.weekday});
    EXPECT_EQ(DayName(), c.name);
  }
}

TEST(SystemQueries, ProgramPlaceAndCommandLine) {
  pc::MachineConfig config;
  config.exeHostPath = "/opt/kal/KALIDORO.EXE";
  config.commandTail = " /M /50";
  host::HeadlessPc pc(config);
  EXPECT_EQ(ExeDirectory() + "KALIDORO.EXE", pc.machine.dos.ProgramPath());
  // The program's own files are reached by the bytes the host gave, not by a DOS lookup.
  EXPECT_EQ(pc::Dos::HostPathOf(ExeDirectory()), "/opt/kal/");
  EXPECT_EQ(CurrentDrive(), "C:");
  EXPECT_EQ(CurrentDir(), "\\");
  EXPECT_EQ(CommandLineTail(), " /M /50");
}

TEST(SystemQueries, SoundLastsItsTimerTicks) {
  host::HeadlessPc pc;
  Sound(800, 8);
  // A negative length is still recorded as a beep, but it lasts 0 and leaves the clock at the 8
  // ticks of the first sound.
  Sound(800, -3);
  ASSERT_EQ(pc.host.beeps().size(), 2u);
  EXPECT_EQ(pc.host.beeps()[0].micros, 8 * pc::kMicrosPerTick);
  EXPECT_EQ(pc.host.beeps()[1].micros, 0);
  EXPECT_EQ(pc.host.now(), 8 * pc::kMicrosPerTick);
}

// The test tempo shortens the program's pauses and tones, and only those; a tempo below one is
// normal speed.
TEST(SystemQueries, TheTestTempoShortensPausesAndTones) {
  for (const auto& [tempo, divisor] :
       {std::pair{10, 10}, std::pair{1, 1}, std::pair{0, 1}, std::pair{-5, 1}}) {
    pc::MachineConfig config;
    config.tempo = tempo;
    host::HeadlessPc pc(config);
    Pause(1000000);
    EXPECT_EQ(pc.host.now(), 1000000 / divisor) << tempo;
    Sound(800, 8);
    ASSERT_EQ(pc.host.beeps().size(), 1u);
    EXPECT_EQ(pc.host.beeps()[0].micros, 8 * pc::kMicrosPerTick / divisor) << tempo;
    EXPECT_EQ(pc.host.beeps()[0].hz, 800);
  }
}

// A run's settings give the PC its adapter and tempo; a tempo outside 1 to 100 is normal speed.
TEST(SystemQueries, TheRunSettingsMakeThePc) {
  const struct {
    pc::Adapter adapter;
    int tempo, expectedTempo;
  } cases[] = {{pc::Adapter::Mda, 10, 10},
               {pc::Adapter::Ega, 100, 100},
               {pc::Adapter::Vga, 0, 1},
               {pc::Adapter::Cga, 101, 1}};
  char program[] = "HALLO.EXE";
  char mono[] = "/M";
  char* argv[] = {program, mono, nullptr};
  for (const auto& c : cases) {
    host::RunSettings settings;
    settings.adapter = c.adapter;
    settings.tempo = c.tempo;
    const pc::MachineConfig config = host::MachineConfigFor(2, argv, settings);
    EXPECT_EQ(config.adapter, c.adapter);
    EXPECT_EQ(config.tempo, c.expectedTempo) << c.tempo;
    EXPECT_EQ(config.commandTail, "/M");
  }
}

// The printer a run names is used as named; without one it is the default file in the start
// directory, which is opened only as a regular file of the user's own.
TEST(SystemQueries, TheRunSettingsNameThePrinter) {
  host::RunSettings settings;
  const host::PrinterChoice fallback = host::PrinterPath(settings, "/home/anna");
  EXPECT_EQ(fallback.path, "/home/anna/LPT1.PRN");
  EXPECT_TRUE(fallback.defaultFile);
  EXPECT_EQ(host::PrinterPath(settings, "/").path, "/LPT1.PRN");
  settings.printer = "/dev/usb/lp0";
  const host::PrinterChoice named = host::PrinterPath(settings, "/home/anna");
  EXPECT_EQ(named.path, "/dev/usb/lp0");
  EXPECT_FALSE(named.defaultFile);
}

TEST(Adapter, QueriesAndLineModes) {
  const struct {
    pc::Adapter adapter;
    int mode;
    bool mono, ega, vga;
    int rowsFor50;
  } cases[] = {{pc::Adapter::Mda, 7, true, false, false, 25},
               {pc::Adapter::Cga, 3, false, false, false, 25},
               {pc::Adapter::Ega, 3, false, true, false, 43},
               {pc::Adapter::Vga, 3, false, false, true, 50}};
  for (const auto& c : cases) {
    pc::MachineConfig config;
    config.adapter = c.adapter;
    host::HeadlessPc pc(config);
    ToolkitInit();
    EXPECT_FALSE(pc.machine.video.blinking());
    EXPECT_EQ(VideoMode(), c.mode);
    EXPECT_EQ(IsMono(), c.mono);
    EXPECT_EQ(IsEGA(), c.ega);
    EXPECT_EQ(IsVGA(), c.vga);
    EXPECT_EQ(ScreenRows(), 25);
    // 50 is only a request: EGA answers with 43 lines, and MDA and CGA stay at 25.
    SetScreenLines(50);
    EXPECT_EQ(ScreenRows(), c.rowsFor50);
    SetScreenLines(25);
    EXPECT_EQ(ScreenRows(), 25);
  }
}

TEST(Adapter, BorderColourTakesOnlyTheSixteenColours) {
  host::HeadlessPc pc;
  SetBorderColour(3);
  // 16 and -1 lie just outside 0 to 15. Cut to four bits they would give 0 and 15, so a border
  // still at 3 shows that they are ignored.
  SetBorderColour(16);
  SetBorderColour(-1);
  EXPECT_EQ(pc.machine.video.border(), 3);
}

}  // namespace
