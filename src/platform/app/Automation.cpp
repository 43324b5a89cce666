/*
 * Turns the text of an automation script into a list of commands, or throws at the first line it
 * cannot accept. parseAutomation cuts the text into lines, tokenize cuts a line into words, and
 * the command table maps the first word to a parser that fills in one Command from the rest. The
 * parsers share the Line as a cursor, so the order of their reads is the order of the arguments in
 * the script. Failures go through Line::fail, which adds the line number.
 */
#include "platform/app/Automation.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace pf {
namespace {

// 1e6 seconds are 60,000,000 frames at 60 a second, against an int's limit of 2,147,483,647.
constexpr float kMaxSeconds = 1e6f;  // keeps frame counts well inside an int
constexpr float kDefaultMoveSeconds = 0.5f;

// The quoted flag outlives the quotes themselves, so that "3" can be told from 3 and an expected
// text from a bare word.
struct Token {
  std::string text;
  bool quoted = false;
};

// One script line with a read position. Parsers take words through next(), which fails when none
// is left, and parseAutomation calls done() afterwards to refuse surplus words, so a parser need
// not check for them itself.
struct Line {
  int number;
  std::string source;
  std::vector<Token> tokens;
  size_t at = 1;        // next token after the command word
  std::string command;  // "tap", "expect text": for messages

  [[noreturn]] void fail(const std::string& reason) const { throw AutomationParseError(number, reason); }
  bool more() const { return at < tokens.size(); }
  // The reference points into tokens, which grows in tokenize alone, so it stays valid while the
  // line is being parsed.
  const Token& next(const char* what) {
    if (!more()) fail(command + " needs " + what);
    return tokens[at++];
  }
  void done() const {
    if (more()) fail("unexpected \"" + tokens[at].text + "\" after " + command);
  }
};

// Splits a line into words and quoted texts; a `#` that starts a word begins a comment.
Line tokenize(int number, std::string_view text) {
  Line line{number, "", {}, 1, ""};
  // end follows the last finished token, so source stops before a trailing comment: `tap Play #
  // go` is kept as `tap Play`.
  size_t i = 0, end = text.size();
  while (true) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    // Tested at the start of a word only, so the path /Root/#2 keeps its index step, while a path
    // that begins with # has to be quoted.
    if (i >= text.size() || text[i] == '#') break;
    Token t;
    if (text[i] == '"') {
      t.quoted = true;
      for (++i;; ++i) {
        if (i >= text.size()) line.fail("text is missing its closing quote");
        char c = text[i];
        if (c == '"') break;
        if (c == '\\') {
          if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\'))
            line.fail("unknown escape in text (only \\\" and \\\\ are allowed)");
          // Steps over the backslash, so an escaped quote is added to the text without reaching
          // the test that ends it.
          c = text[++i];
        }
        t.text += c;
      }
      ++i;
      if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
        line.fail("a closing quote must be followed by a space");
    } else {
      // A bare word runs to the next blank; a quote or # inside it is an ordinary character.
      size_t start = i;
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
      t.text = std::string(text.substr(start, i - start));
    }
    end = i;
    line.tokens.push_back(std::move(t));
  }
  if (!line.tokens.empty()) {
    size_t start = text.find_first_not_of(" \t");
    line.source = std::string(text.substr(start, end - start));
  }
  return line;
}

// The whole word has to be consumed, so 3px is refused, as is a quoted "3". from_chars also reads
// inf and nan, which the isfinite test turns away before they can slip through later range checks.
float number(Line& line, const char* what) {
  const Token& t = line.next(what);
  float v = 0;
  auto [ptr, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
  if (t.quoted || ec != std::errc() || ptr != t.text.data() + t.text.size() || !std::isfinite(v))
    line.fail(std::string(what) + " must be a number, not \"" + t.text + "\"");
  return v;
}

float optionalNumber(Line& line, const char* what, float fallback) {
  return line.more() ? number(line, what) : fallback;
}

float tolerance(Line& line, float fallback) {
  float tol = optionalNumber(line, "a tolerance", fallback);
  if (tol < 0) line.fail("a tolerance must not be negative");
  return tol;
}

// Converts an optional SECONDS to frames. The range is checked before framesFor, whose result has
// to fit an int. With atLeastOneFrame a short time still lasts one frame: 0.005 s is 0.3 frames,
// which rounds to 0 and becomes 1.
int seconds(Line& line, float fallback, bool atLeastOneFrame) {
  float s = optionalNumber(line, "SECONDS", fallback);
  if (s < 0) line.fail("SECONDS must not be negative");
  if (s > kMaxSeconds) line.fail("SECONDS must be at most " + std::to_string(int(kMaxSeconds)));
  int n = framesFor(s);
  return atLeastOneFrame && n < 1 ? 1 : n;
}

// Names and paths reach the scene graph and the file system, where a control byte (a NUL above
// all) would cut or bend them; no name the game uses has one.
const Token& plainName(Line& line, const char* what) {
  const Token& t = line.next(what);
  for (char c : t.text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) line.fail(std::string(what) + " must not hold control characters");
  return t;
}

// Turns the path parser's invalid_argument into a script error with the line number. fail does not
// return, so the catch branch needs no value.
ObjectPath path(Line& line) {
  const Token& t = plainName(line, "a PATH");
  try {
    return parseObjectPath(t.text);
  } catch (const std::invalid_argument& e) {
    line.fail(std::string("bad path \"") + t.text + "\": " + e.what());
  }
}

bool yesNo(Line& line) {
  const Token& t = line.next("yes or no");
  if (t.text != "yes" && t.text != "no") line.fail("expected yes or no, not \"" + t.text + "\"");
  return t.text == "yes";
}

const Token& text(Line& line, const char* what) {
  const Token& t = line.next(what);
  if (!t.quoted) line.fail(std::string(what) + " must be in double quotes");
  return t;
}

// False for trailing characters and for values outside int as well, so 3000000000 is not an
// integer here.
bool isInteger(const std::string& s, int& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool isFloat(const std::string& s, float& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Needs c.prefType to be set already. The converted number is dropped after the check and the text
// is kept as written; a quoted number is refused for int and float.
void prefValue(Line& line, Command& c, const Token& t) {
  int i = 0;
  float f = 0;
  c.value = t.text;
  if (c.prefType == PrefType::Int && (t.quoted || !isInteger(t.text, i)))
    line.fail("\"" + t.text + "\" is not a 32-bit whole number");
  if (c.prefType == PrefType::Float && (t.quoted || !isFloat(t.text, f)))
    line.fail("\"" + t.text + "\" is not a number");
}

void parsePrefSet(Line& line, Command& c) {
  if (line.next("set").text != "set") line.fail("pref takes set: pref set KEY int|float|text VALUE");
  c.word = plainName(line, "a KEY").text;
  static const std::map<std::string, PrefType> types{
      {"int", PrefType::Int}, {"float", PrefType::Float}, {"text", PrefType::Text}};
  const Token& type = line.next("a type (int, float or text)");
  auto it = types.find(type.text);
  if (it == types.end()) line.fail("pref type must be int, float or text, not \"" + type.text + "\"");
  c.prefType = it->second;
  prefValue(line, c, line.next("a VALUE"));
}

// The type of an expected value follows how it is written: "text", 3, 0.5.
void parseExpectPref(Line& line, Command& c) {
  c.word = plainName(line, "a KEY").text;
  static const std::map<std::string, Compare> ops{{"=", Compare::Equal},       {"<", Compare::Less},
                                                  {"<=", Compare::LessEqual},  {">", Compare::Greater},
                                                  {">=", Compare::GreaterEqual}};
  // A copy, not a reference, because the word may turn out to be a comparison and is then replaced
  // by the one after it.
  Token value = line.next("a VALUE");
  // A comparison alone is a value left out, not the text ">": that takes quotes.
  if (!value.quoted && !line.more() && ops.count(value.text))
    line.fail("a VALUE must follow \"" + value.text + "\"");
  // A further word means this one has to be the comparison: in `expect pref coins >= 10`, >= is
  // looked up and 10 becomes the value. Without one, compare keeps its default, Equal.
  if (!value.quoted && line.more()) {
    auto it = ops.find(value.text);
    if (it == ops.end()) line.fail("unknown comparison \"" + value.text + "\" (use =, <, <=, >, >=)");
    c.compare = it->second;
    value = line.next("a VALUE");
  }
  int i = 0;
  float f = 0;
  // Integers are tried first because 3 would also read as a float. So 3 is Int, 0.5 is Float, and
  // "3" in quotes or a bare word is Text.
  if (!value.quoted && isInteger(value.text, i))
    c.prefType = PrefType::Int;
  else if (!value.quoted && isFloat(value.text, f))
    c.prefType = PrefType::Float;
  else
    c.prefType = PrefType::Text;
  if (c.prefType == PrefType::Text && c.compare != Compare::Equal) line.fail("texts compare only with =");
  c.value = value.text;
}

void parseKey(Line& line, Command& c) {
  static const std::set<std::string> keys{"space", "left", "right", "up", "down", "a", "d"};
  c.word = line.next("a key NAME").text;
  if (!keys.count(c.word)) line.fail("unknown key \"" + c.word + "\" (space, left, right, up, down, a, d)");
  // Without SECONDS the fallback of 0 is raised to one frame, so the key is held for at least one.
  c.frames = seconds(line, 0, true);
}

// Screenshots from a script stay below the run's output folder and are PNG files.
void parseScreenshot(Line& line, Command& c) {
  c.word = plainName(line, "a FILE").text;
  const std::string& f = c.word;
  if (f.empty() || f[0] == '/') line.fail("screenshot FILE must be a relative path");
  size_t start = 0;
  // Compares whole path steps with "..": a/../b.png is refused at its second step, while a..b.png
  // passes.
  while (start <= f.size()) {
    size_t slash = f.find('/', start);
    if (f.substr(start, slash - start) == "..") line.fail("screenshot FILE must not contain \"..\"");
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Five characters is the shortest name with something before the extension; the size test also
  // keeps the subtraction from wrapping.
  if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) line.fail("screenshot FILE must end in .png");
}

void parseExpect(Line& line, Command& c) {
  using K = CommandKind;
  const std::string what = line.next("what to expect").text;
  // Done before the arguments are read, so a missing one is reported as "expect near needs X".
  line.command += " " + what;
  // Each entry sets the kind and reads its arguments in separate statements, which fixes their
  // order. `expect near Player 1 2` gives x 1, y 2 and the default tolerance 0.05; a fifth
  // argument would replace that default.
  static const std::map<std::string, std::function<void(Line&, Command&)>> table{
      {"pref", [](Line& l, Command& c) { c.kind = K::ExpectPref; parseExpectPref(l, c); }},
      {"scene", [](Line& l, Command& c) { c.kind = K::ExpectScene; c.word = plainName(l, "a scene NAME").text; }},
      {"active", [](Line& l, Command& c) { c.kind = K::ExpectActive; c.path = path(l); c.yes = yesNo(l); }},
      {"near", [](Line& l, Command& c) {
         c.kind = K::ExpectNear; c.path = path(l); c.x = number(l, "X"); c.y = number(l, "Y"); c.tolerance = tolerance(l, 0.05f); }},
      {"local", [](Line& l, Command& c) {
         c.kind = K::ExpectLocal; c.path = path(l); c.x = number(l, "X"); c.y = number(l, "Y"); c.tolerance = tolerance(l, 0.05f); }},
      {"scale", [](Line& l, Command& c) {
         c.kind = K::ExpectScale; c.path = path(l); c.x = number(l, "X"); c.y = number(l, "Y"); c.tolerance = tolerance(l, 0.05f); }},
      {"alpha", [](Line& l, Command& c) {
         c.kind = K::ExpectAlpha; c.path = path(l); c.x = number(l, "A"); c.tolerance = tolerance(l, 0.01f); }},
      {"slider", [](Line& l, Command& c) {
         c.kind = K::ExpectSlider; c.path = path(l); c.x = number(l, "V"); c.tolerance = tolerance(l, 0.01f); }},
      {"text", [](Line& l, Command& c) { c.kind = K::ExpectText; c.path = path(l); c.word = text(l, "TEXT").text; }},
      {"playing", [](Line& l, Command& c) { c.kind = K::ExpectPlaying; c.path = path(l); c.yes = yesNo(l); }},
      {"timescale", [](Line& l, Command& c) { c.kind = K::ExpectTimescale; c.x = number(l, "V"); c.tolerance = 1e-4f; }},
      {"log", [](Line& l, Command& c) { c.kind = K::ExpectLog; c.word = text(l, "TEXT").text; }},
  };
  auto it = table.find(what);
  if (it == table.end()) line.fail("unknown expectation \"" + what + "\"");
  it->second(line, c);
}

using Parser = std::function<void(Line&, Command&)>;

// Built on the first call and shared afterwards. Entries set c.kind themselves, apart from expect,
// which hands over to a second table keyed by its next word.
const std::map<std::string, Parser>& commandTable() {
  using K = CommandKind;
  static const std::map<std::string, Parser> table{
      {"scene", [](Line& l, Command& c) { c.kind = K::Scene; c.word = plainName(l, "a scene NAME").text; }},
      {"frames", [](Line& l, Command& c) {
         c.kind = K::Frames;
         const Token& t = l.next("a count N");
         // isInteger writes straight into c.frames. Zero is accepted.
         if (t.quoted || !isInteger(t.text, c.frames) || c.frames < 0)
           l.fail("frames takes a whole number of frames, not \"" + t.text + "\"");
         if (c.frames > framesFor(kMaxSeconds)) l.fail("frames must be at most " + std::to_string(framesFor(kMaxSeconds)));
       }},
      {"wait", [](Line& l, Command& c) {
         c.kind = K::Frames;
         // Checked here because seconds() would quietly use its fallback of 0 for a missing value.
         if (!l.more()) l.fail("wait needs SECONDS");
         // Becomes a Frames command: `wait 1.5` is 90 frames, and `wait 0` stays at 0.
         c.frames = seconds(l, 0, false);
       }},
      {"tap", [](Line& l, Command& c) { c.kind = K::Tap; c.path = path(l); }},
      {"tap2", [](Line& l, Command& c) { c.kind = K::Tap2; c.path = path(l); }},
      {"down", [](Line& l, Command& c) { c.kind = K::Down; c.path = path(l); }},
      {"up", [](Line&, Command& c) { c.kind = K::Up; }},
      {"drag", [](Line& l, Command& c) {
         c.kind = K::Drag; c.path = path(l); c.x = number(l, "X"); c.y = number(l, "Y");
         c.frames = seconds(l, kDefaultMoveSeconds, true);
       }},
      {"moveto", [](Line& l, Command& c) {
         c.kind = K::MoveTo; c.x = number(l, "X"); c.y = number(l, "Y");
         c.frames = seconds(l, kDefaultMoveSeconds, true);
       }},
      {"key", [](Line& l, Command& c) { c.kind = K::Key; parseKey(l, c); }},
      {"pref", [](Line& l, Command& c) { c.kind = K::PrefSet; parsePrefSet(l, c); }},
      {"expect", parseExpect},
      {"screenshot", [](Line& l, Command& c) { c.kind = K::Screenshot; parseScreenshot(l, c); }},
  };
  return table;
}

}  // namespace

// what() carries the line number, while line and reason stay apart for callers that word their own
// message.
AutomationParseError::AutomationParseError(int line_, const std::string& reason_)
    : std::runtime_error("line " + std::to_string(line_) + ": " + reason_), line(line_), reason(reason_) {}

// Rounds to the nearest frame, so 0.1 s gives 6 even though 0.1 has no exact float. The caller
// keeps seconds in a range whose frames fit an int.
int framesFor(float seconds) { return int(std::lround(double(seconds) * 60.0)); }

AutomationScript parseAutomation(std::string_view text, std::string name) {
  AutomationScript script{std::move(name), {}};
  if (text.size() > kMaxScriptBytes)
    throw AutomationParseError(1, "a script must be at most " + std::to_string(kMaxScriptBytes) + " bytes");
  int number = 0;
  while (!text.empty() || number == 0) {
    if (++number > kMaxScriptLines)
      throw AutomationParseError(number, "a script must be at most " + std::to_string(kMaxScriptLines) + " lines");
    size_t eol = text.find('\n');
    Line line = tokenize(number, text.substr(0, eol));
    // npos + 1 would wrap to 0 and leave the last line in place, to be read again.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Blank and comment lines have been counted by now, so later numbers match the file.
    if (line.tokens.empty()) continue;
    const Token& word = line.tokens[0];
    auto it = commandTable().find(word.text);
    if (word.quoted || it == commandTable().end()) line.fail("unknown command \"" + word.text + "\"");
    // Set before the parser runs, since next() and done() name the command in their messages.
    line.command = word.text;
    Command c;
    c.line = number;
    c.source = line.source;
    it->second(line, c);
    line.done();
    script.commands.push_back(std::move(c));
  }
  return script;
}

}  // namespace pf
