#include "files/byte_layout.h"

namespace korvane::detail {

namespace {

template <class T>
long long Stored(ByteView bytes, std::size_t pos) {
  T v{};
  ReadStored(bytes, pos, v);
  return v;
}

long long NumberAt(ByteView bytes, std::size_t pos, CheckKind kind) {
  switch (kind) {
    case CheckKind::SignedByte:
      return Stored<std::int8_t>(bytes, pos);
    case CheckKind::Word:
      return Stored<std::uint16_t>(bytes, pos);
    case CheckKind::Integer:
      return Stored<std::int32_t>(bytes, pos);
    default:
      return Stored<std::uint8_t>(bytes, pos);
  }
}

bool Holds(ByteView bytes, const StoredCheck& c) {
  switch (c.kind) {
    case CheckKind::Boolean:
      return bytes[c.offset] <= 1;
    case CheckKind::ShortString:
      return bytes[c.offset] <= c.hi;
    default: {
      const long long v = NumberAt(bytes, c.offset, c.kind);
      return v >= c.lo && v <= c.hi;
    }
  }
}

std::string Describe(ByteView bytes, const StoredCheck& c) {
  const std::uint8_t first = bytes[c.offset];
  switch (c.kind) {
    case CheckKind::Boolean:
      return "is " + std::to_string(first) + ", not a Boolean (0 or 1)";
    case CheckKind::ShortString:
      return "has length " + std::to_string(first) + ", more than its capacity " +
             std::to_string(c.hi);
    default:
      return "is " + std::to_string(NumberAt(bytes, c.offset, c.kind)) + ", outside " +
             std::to_string(c.lo) + ".." + std::to_string(c.hi);
  }
}

std::string PlaceName(const std::string& root, const std::string& name) {
  if (root.empty()) return name;
  if (name.empty()) return root;
  return name.front() == '[' ? root + name : root + "." + name;
}

}  // namespace

void RunCheckPlan(const CheckPlan& plan, ByteView bytes, const std::string& root,
                  ProblemList& out) {
  for (std::size_t i = 0; i < plan.checks.size(); ++i) {
    const StoredCheck& c = plan.checks[i];
    if (Holds(bytes, c)) continue;
    if (out.items.size() < out.limit)
      out.add(PlaceName(root, plan.names[i]), Describe(bytes, c));
    else
      ++out.total;
  }
}

}  // namespace korvane::detail
