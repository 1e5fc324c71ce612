#include "core/objects/MemberGroup.h"

#include "core/objects/MemberBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <istream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <streambuf>

using uvo::MemberGroup;
using uvo::MemberValue;

namespace {

enum class Method { Linear = 0, Idw = 1, Natural = 2 };

// A small option record in the way the option records are built: the record
// is its group, followed by its members, registered in constructor order.
struct LinearRecord : MemberGroup {
  LinearRecord() : MemberGroup("Linear0") {
    AddMember(weight, "Weight");
    AddMember(count, "Count");
  }
  MemberValue<double> weight{1.5};
  MemberValue<int> count{3};
};

struct OuterRecord : MemberGroup {
  OuterRecord() : MemberGroup("Interp0") {
    AddMember(method, "Method");
    AddMember(linear, "Linear");
    AddMember(hidden, "Hidden");
  }
  MemberValue<Method> method{Method::Natural};
  MemberValue<LinearRecord> linear;
  MemberValue<bool> hidden{true};
};

std::string Text(const MemberGroup& group) {
  std::ostringstream os;
  os << group;
  return os.str();
}

std::string ReadError(MemberGroup& group, const std::string& text) {
  std::istringstream is(text);
  try {
    group.Read(is);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no exception";
}

// Gives its text, then fails as a broken device would.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : m_text(std::move(text)) {
    setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("device lost"); }

 private:
  std::string m_text;
};

// Decimal comma and thousands grouping, as some users' locales have.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(MemberGroup, WritesBlankNameAndValues) {
  LinearRecord record;
  EXPECT_EQ(Text(record), " Linear0 1.5 3");

  MemberGroup empty("Empty0");
  EXPECT_EQ(Text(empty), " Empty0");
}

TEST(MemberGroup, NestedRecordFollowsTwoBlanks) {
  OuterRecord record;
  EXPECT_EQ(Text(record), " Interp0 2  Linear0 1.5 3 1");
}

TEST(MemberGroup, ReadRestoresWrittenValues) {
  OuterRecord source;
  source.method.Value() = Method::Idw;
  source.linear.Value().weight.Value() = 0.1234567;
  source.linear.Value().count.Value() = -7;
  source.hidden.Value() = false;
  const std::string text = Text(source);
  EXPECT_EQ(text, " Interp0 1  Linear0 0.1234567 -7 0");

  OuterRecord target;
  std::istringstream is(text);
  is >> target;
  EXPECT_EQ(target.method.Value(), Method::Idw);
  EXPECT_EQ(target.linear.Value().weight.Value(), 0.1234567);
  EXPECT_EQ(target.linear.Value().count.Value(), -7);
  EXPECT_FALSE(target.hidden.Value());
  EXPECT_EQ(Text(target), text);
}

TEST(MemberGroup, WrongNameThrowsAndChangesNothing) {
  LinearRecord written;
  written.weight.Value() = 9;
  MemberGroup idw("IDW0");
  MemberValue<double> weight(4.25);
  idw.AddMember(weight, "Weight");

  EXPECT_EQ(ReadError(idw, Text(written)), "Error: Expected IDW0 not Linear0");
  EXPECT_EQ(weight.Value(), 4.25);
  EXPECT_EQ(ReadError(idw, ""), "Error: Expected IDW0 not ");
  EXPECT_EQ(ReadError(idw, " idw0 1"), "Error: Expected IDW0 not idw0");  // case counts
}

TEST(MemberGroup, EmptyGroupConsumesOnlyItsName) {
  MemberGroup empty("Empty0");
  std::istringstream is(" Empty0 42");
  empty.Read(is);
  int next = 0;
  is >> next;
  EXPECT_EQ(next, 42);
}

TEST(MemberGroup, DescribeListsPathNameAndValue) {
  MemberGroup advanced("Advanced0");
  MemberValue<int> method(2);
  MemberValue<double> extrapolation(-999999.0);
  advanced.AddMember(method, "Method");
  advanced.AddMember(extrapolation, "defaultExtrap");

  std::vector<std::string> lines;
  advanced.Describe("", lines);
  advanced.Describe("A", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Advanced0.Method: 2;", "Advanced0.defaultExtrap: -999999;",
                       "A.Advanced0.Method: 2;", "A.Advanced0.defaultExtrap: -999999;"}));
}

TEST(MemberGroup, DescribeOfNestedRecordUsesGroupNames) {
  OuterRecord record;
  std::vector<std::string> lines;
  record.AppendGroupText("A", lines);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"A.Interp0.Method: 2;", "A.Interp0.Linear0.Weight: 1.5;",
                                      "A.Interp0.Linear0.Count: 3;", "A.Interp0.Hidden: 1;"}));
}

TEST(MemberGroup, CopiedHandlesShareOneMemberList) {
  MemberGroup first("Shared0");
  MemberGroup second = first;
  MemberValue<int> value(5);
  first.AddMember(value, "Value");
  EXPECT_EQ(Text(second), " Shared0 5");
  EXPECT_EQ(value.Name(), "Value");
}

TEST(MemberGroup, UnparsableNumberLeavesTheRestUnchanged) {
  // A value that does not parse keeps the member and fails the stream; the
  // members after it then read nothing, and no exception is raised.
  LinearRecord record;
  std::istringstream is(" Linear0 abc 8");
  record.Read(is);
  EXPECT_EQ(record.weight.Value(), 1.5);
  EXPECT_EQ(record.count.Value(), 3);
  EXPECT_TRUE(is.fail());

  // A flag reads only 0 or 1.
  OuterRecord outer;
  std::istringstream flag(" Interp0 0  Linear0 0.5 8 2");
  outer.Read(flag);
  EXPECT_EQ(outer.method.Value(), Method::Linear);
  EXPECT_EQ(outer.linear.Value().weight.Value(), 0.5);
  EXPECT_EQ(outer.linear.Value().count.Value(), 8);
  EXPECT_TRUE(outer.hidden.Value());
  EXPECT_TRUE(flag.fail());
}

TEST(MemberGroup, NestedGroupClearsFailedStreamBeforeReading) {
  // "-" is taken by the failed real, so the nested group, which clears the
  // stream's state, finds its name next and reads on.
  MemberGroup group("Outer0");
  MemberValue<double> real(7.0);
  MemberValue<int> whole(1);
  MemberValue<LinearRecord> nested;
  group.AddMember(real, "Real");
  group.AddMember(whole, "Whole");
  group.AddMember(nested, "Nested");
  std::istringstream is(" Outer0 - Linear0 0.5 8");
  group.Read(is);
  EXPECT_EQ(real.Value(), 7.0);
  EXPECT_EQ(whole.Value(), 1);
  EXPECT_EQ(nested.Value().weight.Value(), 0.5);
  EXPECT_EQ(nested.Value().count.Value(), 8);

  // Left unread, the bad word meets the nested group's name check.
  OuterRecord outer;
  EXPECT_EQ(ReadError(outer, " Interp0 x  Linear0 0.5 8 1"), "Error: Expected Linear0 not x");
  EXPECT_EQ(outer.method.Value(), Method::Natural);
}

TEST(MemberGroup, BadStreamThrowsCannotGetValue) {
  LinearRecord record;
  FailingBuffer buffer(" Linear0 ");
  std::istream is(&buffer);
  EXPECT_EQ(ReadError(record, ""), "Error: Expected Linear0 not ");
  try {
    record.Read(is);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot get value.");
  }
  EXPECT_EQ(record.weight.Value(), 1.5);
}

TEST(MemberGroup, NumbersUseTheCLocaleWhateverTheStreams) {
  LinearRecord record;
  record.weight.Value() = 1234.5;
  record.count.Value() = 12345;
  const std::locale comma(std::locale::classic(), new CommaNumbers);

  std::ostringstream os;
  os.imbue(comma);
  os << record;
  EXPECT_EQ(os.str(), " Linear0 1234.5 12345");

  std::istringstream is(" Linear0 2.25 4000");
  is.imbue(comma);
  record.Read(is);
  EXPECT_EQ(record.weight.Value(), 2.25);
  EXPECT_EQ(record.count.Value(), 4000);
  EXPECT_EQ(is.getloc(), comma) << "the stream's own locale is given back";
}

TEST(MemberGroup, RealsUseTheStreamsPrecision) {
  MemberGroup group("Reals0");
  MemberValue<double> a(1.0), b(0.1234567), c(-999999.0), d(1e-5);
  group.AddMember(a, "a");
  group.AddMember(b, "b");
  group.AddMember(c, "c");
  group.AddMember(d, "d");
  // Six significant digits where they read back equal, more where not.
  EXPECT_EQ(Text(group), " Reals0 1 0.1234567 -999999 1e-05");
  std::ostringstream os;
  os.precision(3);
  group.Write(os);
  EXPECT_EQ(os.str(), " Reals0 1 0.1234567 -999999 1e-05");

  std::ostringstream fixed;
  fixed << std::fixed;
  fixed.precision(2);
  group.Write(fixed);
  EXPECT_EQ(fixed.str(), " Reals0 1.00 0.1234567 -999999.00 0.00001");
}

TEST(MemberGroup, RealsReadBackEqual) {
  for (const double value : {1234567.8, 0.1234567, 0.1, 1.0 / 3.0, -2.0 / 3.0, 1e-300, 4.9e-324,
                             1.7976931348623157e308, 123456789012.5, -0.0}) {
    MemberGroup group("Real0");
    MemberValue<double> written(value);
    group.AddMember(written, "r");
    const std::string text = Text(group);
    MemberValue<double> read(7.0);
    MemberGroup reader("Real0");
    reader.AddMember(read, "r");
    std::istringstream is(text);
    reader.Read(is);
    EXPECT_EQ(read.Value(), value) << text;
    EXPECT_EQ(std::signbit(read.Value()), std::signbit(value)) << text;
  }
  MemberValue<float> single(0.1f);
  std::vector<std::string> lines;
  single.SetName("f");
  single.AppendValueText("P", lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::stof(lines[0].substr(5)), 0.1f) << lines[0];
}

namespace checked {

// An enumeration with its own reader, as the option records' enumerations have.
enum Level { Low = 0, High = 1 };

std::istream& inReadEnum(std::istream& is, Level& value) {
  int number = 0;
  if (is >> number) {
    if (number != 0 && number != 1) throw std::out_of_range("Invalid value for type Level");
    value = static_cast<Level>(number);
  }
  return is;
}

}  // namespace checked

TEST(MemberGroup, EnumerationsReadThroughTheirOwnReader) {
  MemberGroup group("Levels0");
  MemberValue<checked::Level> level(checked::High);
  MemberValue<Method> method(Method::Idw);  // no reader: any integer
  group.AddMember(level, "Level");
  group.AddMember(method, "Method");

  std::istringstream good(" Levels0 0 2");
  group.Read(good);
  EXPECT_EQ(level.Value(), checked::Low);
  EXPECT_EQ(method.Value(), Method::Natural);

  std::istringstream bad(" Levels0 5 1");
  EXPECT_THROW(group.Read(bad), std::out_of_range);
  EXPECT_EQ(level.Value(), checked::Low);
  EXPECT_EQ(method.Value(), Method::Natural);
}
