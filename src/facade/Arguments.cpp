#include "facade/Arguments.h"

#include <charconv>
#include <limits>

#include "host/MainWindow.h"

namespace facade {
namespace {

std::string Position(int i) {
  return "argument " + std::to_string(i + 1);
}

// Decimal integer text, blanks around it allowed; false when the text is no whole number.
bool ParseWhole(const std::string& text, std::int64_t& value) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  auto last = text.find_last_not_of(' ');
  const char* b = text.data() + first;
  const char* e = text.data() + last + 1;
  if (b != e && *b == '+') ++b;
  auto [end, ec] = std::from_chars(b, e, value);
  return ec == std::errc() && end == e;
}

}  // namespace

Arguments::Arguments(const MemberInfo& member, std::span<Variant> args) : member_(member), args_(args) {
  const auto params = member.Params;
  if (args.size() > params.size())
    throw DispatchError(DispatchError::Kind::BadParamCount,
                        std::string(member.Name) + " takes at most " + std::to_string(params.size()) +
                            " arguments, " + std::to_string(args.size()) + " given");
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].Optional) continue;
    if (i >= args.size())
      throw DispatchError(DispatchError::Kind::BadParamCount,
                          std::string(member.Name) + " needs its " + Position(static_cast<int>(i)) + " (" +
                              std::string(params[i].Name.empty() ? "value" : params[i].Name) + ")");
    if (args[i].IsMissing())
      throw DispatchError(DispatchError::Kind::ParamNotOptional,
                          std::string(member.Name) + ": " + Position(static_cast<int>(i)) + " (" +
                              std::string(params[i].Name.empty() ? "value" : params[i].Name) +
                              ") is not optional",
                          static_cast<int>(i));
  }
}

const Variant* Arguments::Supplied(int i) const {
  if (i >= static_cast<int>(args_.size()) || args_[i].IsMissing()) return nullptr;
  return &args_[i];
}

const Variant& Arguments::Given(int i) const {
  return args_[i];  // the constructor has checked that every required argument is there
}

DispatchError Arguments::Mismatch(int i, const Variant& v) const {
  const ParamInfo& p = member_.Params[i];
  return DispatchError(DispatchError::Kind::TypeMismatch,
                       std::string(member_.Name) + ": " + Position(i) +
                           (p.Name.empty() ? std::string() : " (" + std::string(p.Name) + ")") +
                           " cannot take " + TypeName(v.VarType()),
                       i);
}

std::int32_t Arguments::Number(int i, std::int32_t min, std::int32_t max) const {
  const Variant* v = Supplied(i);
  if (!v) return member_.Params[i].DefaultNumber;
  std::int64_t value = 0;
  switch (v->VarType()) {
    case Variant::Type::Empty:
      value = 0;
      break;
    case Variant::Type::Boolean:
      value = v->BoolVal();
      break;
    case Variant::Type::Integer:
      value = v->IntVal();
      break;
    case Variant::Type::Long:
      value = v->LngVal();
      break;
    case Variant::Type::String:
      if (!ParseWhole(v->StrVal(), value)) throw Mismatch(i, *v);
      break;
    default:
      throw Mismatch(i, *v);
  }
  if (value < min || value > max)
    throw DispatchError(
        DispatchError::Kind::Overflow,
        std::string(member_.Name) + ": " + Position(i) + " (" + std::to_string(value) + ") is out of range",
        i);
  return static_cast<std::int32_t>(value);
}

std::int16_t Arguments::Integer(int i) const {
  return static_cast<std::int16_t>(
      Number(i, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::int32_t Arguments::Long(int i) const {
  return Number(i, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::string Arguments::String(int i) const {
  const Variant* v = Supplied(i);
  if (!v) return std::string(member_.Params[i].DefaultText);
  switch (v->VarType()) {
    case Variant::Type::Empty:
      return std::string();
    case Variant::Type::Boolean:
      return v->BoolVal() ? "True" : "False";
    case Variant::Type::Integer:
      return std::to_string(v->IntVal());
    case Variant::Type::Long:
      return std::to_string(v->LngVal());
    case Variant::Type::String:
      return v->StrVal();
    default:
      throw Mismatch(i, *v);
  }
}

ui::Form* Arguments::OwnerForm(int i) const {
  const Variant* v = Supplied(i);
  if (!v || v->IsEmpty()) return nullptr;
  if (v->VarType() == Variant::Type::Object) {
    const ObjectRef& ref = v->ObjVal();
    if (std::holds_alternative<std::monostate>(ref)) return nullptr;
    if (auto* form = std::get_if<ui::Form*>(&ref)) return *form;
    if (auto* main = std::get_if<std::shared_ptr<host::MainWindow>>(&ref))
      return *main ? &(*main)->Form() : nullptr;
  }
  throw Mismatch(i, *v);
}

void Arguments::WriteBack(int i, std::int32_t value) {
  if (!Supplied(i)) return;
  args_[i] = Variant(value);
}

}  // namespace facade
