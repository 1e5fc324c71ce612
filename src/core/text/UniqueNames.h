#pragma once
// Names that must not repeat among their siblings, and numeric ids made
// from names (dialog templates known by name, help pages).
//
// The unique-name rule: while the name is taken (exact, case-sensitive
// comparison), a name that ends in ")" and contains "(" whose text between
// its last "(" and the final ")" is an integer n gets n + 1 there ("Mesh (2)"
// becomes "Mesh (3)", "Mesh(7)" becomes "Mesh(8)"); any other name gets
// " (2)" appended ("Mesh" becomes "Mesh (2)", "Data (x)" becomes
// "Data (x) (2)").

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// base + |h| + 10000, h being the 32-bit hash-combine of the name's
// characters taken as signed bytes (seed 0).
int gnIdFromName(int base, const std::string& name);

// Changes `name` by the unique-name rule until no entry of `names` equals
// it; true when it changed.
bool MakeUniqueName(const std::vector<std::string>& names, std::string& name);

// One step of the rule, whether or not the name is taken.
std::string gnNextUniqueName(const std::string& name);

// The names of one folder, for making many names unique among them: each
// name costs about constant time however many siblings share its stem
// ("Item", "Item (2)", ... "Item (10000)"), where the list form walks every
// taken number again.
class UniqueNameSet {
 public:
  UniqueNameSet() = default;
  explicit UniqueNameSet(const std::vector<std::string>& names);

  bool Contains(const std::string& name) const { return m_names.count(name) != 0; }
  void Insert(const std::string& name);
  void Erase(const std::string& name);
  std::size_t Size() const { return m_names.size(); }

  // The rule applied against the set; true when the name changed. The set
  // itself is left as it was.
  bool MakeUnique(std::string& name);
  // MakeUnique, then the result joins the set; answers the result.
  std::string Claim(std::string name);

 private:
  // Numbers known to be taken, from..to, for a stem ending in "(": the
  // names stem + n + ")" for n in that run are all in the set.
  struct TakenRun {
    long long from = 0;
    long long to = -1;
  };
  std::unordered_set<std::string> m_names;
  std::unordered_map<std::string, TakenRun> m_runs;
};
