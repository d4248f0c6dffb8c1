/*
 * Checks the document compiler twice over: in memory, through CompileDocument and EncodeLine, and
 * as the built command with its exit code and output file. Coded lines are expanded again with
 * ExpandRuns from the program's state code, so writer and reader are held to the same format. The
 * last two tests read the finished program directory and the document sources, so both must be in
 * place before they run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "state/run_length.h"
#include "tools/docgen/document.h"

namespace {

// A file that cannot be opened reads as an empty string, so callers that need the file check its
// existence or its content themselves.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written before a
  // command started next reads them.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of a DOS text file, each without its CR LF; a file must end with CR LF.
std::vector<std::string> DosLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      // Does not stop the test: the complete lines found so far are still returned, without the
      // unfinished rest.
      ADD_FAILURE() << "last line without CR LF";
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    // For "a\r\n\r\nb\r\n" the position goes 0, 3, 5, 8 and the lines are "a", "" and "b"; an
    // empty file gives no lines.
    pos = end + 2;
  }
  return lines;
}

bool HoldsTextControl(const std::string& coded) {
  return coded.find_first_of(std::string("\n\r\x1a", 3)) != std::string::npos;
}

struct Refused {
  const char* what;
  // A std::string and not a C string, because the zero-byte case must carry text beyond its zero.
  std::string badLine;
  const char* says;
};

// Each source has the bad line as its third line, between lines the tool accepts.
TEST(Docgen, RefusesWhatTheReaderCannotShowNamingTheLine) {
  // Width counts after tabs are expanded: ten tabs fill columns 1 to 80, so the "x" behind them is
  // character 81.
  const Refused cases[] = {
      {"81 characters", std::string(81, 'x'), "81 characters wide"},
      {"tabs beyond column 80", std::string(10, '\t') + "x", "81 characters wide"},
      {"zero byte", std::string("a\0b", 3), "control character U+0000"},
      {"euro sign", "Preis: 10 €", "U+20AC '€' is not in code page 437"},
      {"German quotation mark", "„Text“", "U+201E"},
      {"bell", "a\ab", "control character U+0007"},
      {"carriage return inside", "a\rb", "control character U+000D"},
      {"delete", "a\x7f", "control character U+007F"},
      {"note glyph, code 13", "Musik ♪", "code 13"},
      {"inverse circle, code 10", "◙ Ecke", "code 10"},
      {"arrow, code 26", "weiter →", "code 26"},
      {"paragraph sign, code 21", "§ 1", "code 21"},
      {"house glyph, code 127", "⌂", "code 127"},
      {"reversed not sign", "a ⌐ b", "shown as a blank"},
      {"not sign", "a ¬ b", "shown as a blank"},
      {"lone lead byte", "Gr\xc3", "not valid UTF-8"},
      {"stray byte", "\xff", "not valid UTF-8"},
      {"overlong slash", "\xc0\xaf", "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = "Erste Zeile\n\t======\n" + c.badLine + "\nletzte Zeile\n";
    const auto result = docgen::CompileDocument(source);
    // Stops the test here, since the error is dereferenced below.
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.bytes.empty());
    const std::string message = docgen::FormatError(*result.error, "data/documents/x.txt");
    // A search from the end limited to position 0 matches only at the start, so the message must
    // begin with path and line number.
    EXPECT_EQ(message.rfind("data/documents/x.txt:3: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
}

// Runs of every length that needs care, alone and between other text, come back unchanged
// from the reader's expansion, never as a line-end or end-of-file byte, and always shorter.
TEST(Docgen, RunsExpandBackWithoutTextControls) {
  struct Run {
    std::size_t length;
    std::size_t codedSize;
  };
  // Lengths 10, 13 and 26 cost a third byte because they equal the codes of LF, CR and
  // end-of-file, which no coded line may hold; their neighbours 9, 11 and 27 need two.
  const Run runs[] = {{1, 1},  {2, 2},  {3, 2},  {9, 2},  {10, 3}, {11, 2}, {13, 3},
                      {26, 3}, {27, 2}, {31, 2}, {32, 3}, {33, 3}, {80, 3}};
  for (const char c : {'=', ' ', '\xc4', '\xdb'}) {
    for (const auto& run : runs) {
      // The mask keeps the number positive where char is signed: '\xc4' is named as 196.
      SCOPED_TRACE(std::to_string(run.length) + " of " + std::to_string(c & 0xff));
      const std::string alone(run.length, c);
      const std::string coded = docgen::EncodeLine(alone);
      EXPECT_EQ(ExpandRuns(coded), alone);
      EXPECT_EQ(coded.size(), run.codedSize);
      EXPECT_FALSE(HoldsTextControl(coded));

      // Here neither run touches an end of the line, and the "x" keeps the two from merging into
      // one.
      const std::string framed = "\xc9" + alone + "x" + alone + "\xbb";
      const std::string codedFramed = docgen::EncodeLine(framed);
      EXPECT_EQ(ExpandRuns(codedFramed), framed);
      EXPECT_FALSE(HoldsTextControl(codedFramed));
    }
  }
  // Longer than one count byte holds: the tool's coding stays right beyond the reader's width.
  for (const std::size_t length : {255u, 256u, 265u, 520u}) {
    // 265 is 255 + 10 and 520 is 2 * 255 + 10, so cutting off full counts of 255 would leave 10,
    // the code of LF.
    const std::string line(length, '-');
    const std::string coded = docgen::EncodeLine(line);
    EXPECT_EQ(ExpandRuns(coded), line) << length;
    EXPECT_FALSE(HoldsTextControl(coded)) << length;
  }
}

TEST(Docgen, TabsStopEveryEightColumns) {
  // A tab fills up to the next multiple of eight: after seven characters it is one blank, after
  // eight, already on a stop, it is eight more.
  const struct {
    const char* source;
    std::string shown;
  } cases[] = {
      {"\tx", std::string(8, ' ') + "x"},
      {"a\tb", "a" + std::string(7, ' ') + "b"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678" + std::string(8, ' ') + "x"},
      {"ä\t\tz", "\x84" + std::string(15, ' ') + "z"},  // ä is one column
      {"Name:\tWert", "Name:   Wert"},
  };
  for (const auto& c : cases) {
    const auto result = docgen::CompileDocument(c.source);
    ASSERT_FALSE(result.error) << c.source;
    const auto lines = DosLines(result.bytes);
    ASSERT_EQ(lines.size(), 1u) << c.source;
    // Compared after expansion, because longer stretches of blanks are stored as runs.
    EXPECT_EQ(ExpandRuns(lines[0]), c.shown) << c.source;
  }
  // Exactly 80 columns, partly made by a tab, is still accepted.
  EXPECT_FALSE(docgen::CompileDocument("\t" + std::string(72, '#')).error);
}

TEST(Docgen, OneDosLinePerSourceLine) {
  // A final line end closes the last line and opens no new one, so "a" and "a\n" give the same
  // file. The literal for "Größe" is split because "\xe1e" would be read as a single hex escape.
  const struct {
    std::string source;
    std::string file;
  } cases[] = {
      {"", ""},
      {"\n", "\r\n"},
      {"a", "a\r\n"},
      {"a\n", "a\r\n"},
      {"a\n\nb\n", "a\r\n\r\nb\r\n"},
      {"a\n\n", "a\r\n\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"Größe: 3 m²\n",
       "Gr\x94\xe1"
       "e: 3 m\xfd\r\n"},
  };
  for (const auto& c : cases) {
    const auto result = docgen::CompileDocument(c.source);
    ASSERT_FALSE(result.error) << c.source;
    EXPECT_EQ(result.bytes, c.file) << c.source;
  }
}

// The command the build runs: a refused source leaves no file, not even an older one.
TEST(Docgen, CommandLeavesNoFileForARefusedSource) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "docgen_command";
  // Clears what an interrupted earlier run may have left.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto source = dir / "quelle.txt";
  const auto output = dir / "AUSGABE.TXT";
  const auto run = [&] {
    const std::string command = std::string(DOCGEN_COMMAND " ") + source.string() + " " +
                                output.string() + " 2>" + (dir / "stderr").string();
    const int status = std::system(command.c_str());
    // A command ended by a signal gives -1, which matches neither expected exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };

  // This accepted source creates the older output file that the refused one below must make
  // disappear.
  WriteFile(source, "Kopf\n" + std::string(12, '=') + "\n");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(ReadFile(output), docgen::CompileDocument(ReadFile(source)).bytes);

  WriteFile(source, "Kopf\nzu breit: " + std::string(80, '-') + "\n");
  EXPECT_EQ(run(), 1);
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_FALSE(std::filesystem::exists(dir / "AUSGABE.TXT.tmp"));
  EXPECT_NE(ReadFile(dir / "stderr").find(source.string() + ":2: "), std::string::npos)
      << ReadFile(dir / "stderr");
  std::filesystem::remove_all(dir);
}

// The six documents as the build lays them out beside the program.
TEST(DeliveredDocuments, EveryLineFitsTheReader) {
  for (const char* name : {"HANDBUCH", "NEUERUNG", "HOTLINE", "MAILBOX", "SOFTWARE", "BESTELLE"}) {
    SCOPED_TRACE(name);
    const auto path = std::filesystem::path(KALIDORO_PROGRAM_DIR) / (std::string(name) + ".TXT");
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string bytes = ReadFile(path);
    const auto lines = DosLines(bytes);
    // Without a minimum, an empty file would pass the loop below unchecked.
    ASSERT_GT(lines.size(), 10u);
    bool coded = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i + 1));
      EXPECT_FALSE(HoldsTextControl(lines[i]));
      const std::string shown = ExpandRuns(lines[i]);
      EXPECT_LE(shown.size(), docgen::kWidestLine);
      for (const char c : shown) {
        // As a signed char, codes from 128 up would be negative and fail the comparison with 32.
        // 0xA9 and 0xAA are the two not signs that the compiler refuses.
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 32 && b != 127 && b != 0xA9 && b != 0xAA) << int(b);
      }
      coded = coded || lines[i].size() < shown.size();
    }
    EXPECT_TRUE(coded) << "no line holds a run";

    // Built from its own source, as it stands now.
    std::string stem = name;
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto source = ReadFile(KALIDORO_SOURCE_DIR "/data/documents/" + stem + ".txt");
    // Fails when a source was edited and the program directory not built again.
    EXPECT_EQ(bytes, docgen::CompileDocument(source).bytes);
  }
}

// The manual's table of the program directory names every file the build lays out there.
TEST(DeliveredDocuments, TheManualListsEveryFileOfTheProgramDirectory) {
  // The source is searched and not the built file, where the blanks between the columns may be
  // coded as runs.
  const std::string manual = ReadFile(KALIDORO_SOURCE_DIR "/data/documents/handbuch.txt");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KALIDORO_PROGRAM_DIR)) {
    // DEMO.EXE has 8 characters and so needs 7 blanks behind it; a name of 15 or more needs one.
    const std::string name = entry.path().filename().string();
    ++files;
    // "   NAME.EXT   what it is": three blanks, the name in a column of fifteen.
    const std::string row =
        "\n   " + name + std::string(name.size() < 15 ? 15 - name.size() : 1, ' ');
    EXPECT_NE(manual.find(row), std::string::npos) << name;
  }
  // Keeps an empty or half-built directory from passing.
  EXPECT_GE(files, 9) << "the program, its data file, DEMO.EXE and the six documents";
}

}  // namespace
