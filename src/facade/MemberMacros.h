// The notation of Members.def (the members of _ProjectClass) and the macros that turn a member's
// parameters into C++: the typed parameter list with its defaults, the arguments passed on, and the
// member table's parameter records. A file that reads Members.def defines KP_WINDOW, KP_MEMBER,
// KP_END_WINDOW and KP_CLASS_MEMBER for what it makes, includes the list, and undefines them again.
#pragma once

// The list's types as C++ types: parameters ...
#define KP_TYPE_Integer std::int16_t
#define KP_TYPE_Long std::int32_t
#define KP_TYPE_String const std::string&
#define KP_TYPE_Variant ui::Form*  // the only Variant parameter is an owner form
#define KP_TYPE_ReportKind ReportKind
// ... and results.
#define KP_RESULT_void void
#define KP_RESULT_Long std::int32_t
#define KP_RESULT_Boolean bool
#define KP_RESULT_String std::string
#define KP_RESULT_Variant Variant

// A parameter of the list, in three forms: DECL declares it (with its default), ARG passes it on, INFO is
// its record in the member table.
//   Required(type, name)                  a required parameter
//   Optional(type, name, default)         optional, with a stored default
//   OptionalNoDefault(type, name)         optional without a stored default (0 / nullptr early bound)
//   RefOptional(type, name, default)      by reference, optional, with a stored default
//   Value(type)                           the value of a property put
#define KP_DECL_Required(type, name) KP_TYPE_##type name
#define KP_DECL_Optional(type, name, value) KP_TYPE_##type name = value
#define KP_DECL_OptionalNoDefault(type, name) KP_TYPE_##type name = {}
#define KP_DECL_RefOptional(type, name, value) ByRef<KP_TYPE_##type> name = value
#define KP_DECL_Value(type) KP_TYPE_##type value
#define KP_ARG_Required(type, name) name
#define KP_ARG_Optional(type, name, value) name
#define KP_ARG_OptionalNoDefault(type, name) name
#define KP_ARG_RefOptional(type, name, value) name
#define KP_ARG_Value(type) value
#define KP_INFO_Required(type, name) ::facade::params::Required(#name, ::facade::ParamType::type)
#define KP_INFO_Optional(type, name, value) \
  ::facade::params::WithDefault(#name, ::facade::ParamType::type, value)
#define KP_INFO_OptionalNoDefault(type, name) ::facade::params::NoDefault(#name, ::facade::ParamType::type)
#define KP_INFO_RefOptional(type, name, value) \
  ::facade::params::RefWithDefault(#name, ::facade::ParamType::type, value)
#define KP_INFO_Value(type) ::facade::params::Value(::facade::ParamType::type)

// The parameters of a member (none to six) as a declaration list, an argument list, table records.
#define KP_PARAMS(...) KP_EACH(DECL __VA_OPT__(, ) __VA_ARGS__)
#define KP_ARGS(...) KP_EACH(ARG __VA_OPT__(, ) __VA_ARGS__)
#define KP_PARAM_INFOS(...) KP_EACH(INFO __VA_OPT__(, ) __VA_ARGS__)

// KP_EACH(form, p1, p2, ...) is KP_form_p1, KP_form_p2, ...: the form's name is pasted before each
// parameter's own (KP_DECL_ + Optional(Long, lngID, 0)).
#define KP_EACH(form, ...)                                                                                  \
  KP_EACH_PICK(__VA_ARGS__ __VA_OPT__(, ) KP_EACH_6, KP_EACH_5, KP_EACH_4, KP_EACH_3, KP_EACH_2, KP_EACH_1, \
               KP_EACH_0)                                                                                   \
  (form __VA_OPT__(, ) __VA_ARGS__)
#define KP_EACH_PICK(_1, _2, _3, _4, _5, _6, pick, ...) pick
#define KP_EACH_0(form)
#define KP_EACH_1(form, p) KP_##form##_##p
#define KP_EACH_2(form, p, ...) KP_##form##_##p, KP_EACH_1(form, __VA_ARGS__)
#define KP_EACH_3(form, p, ...) KP_##form##_##p, KP_EACH_2(form, __VA_ARGS__)
#define KP_EACH_4(form, p, ...) KP_##form##_##p, KP_EACH_3(form, __VA_ARGS__)
#define KP_EACH_5(form, p, ...) KP_##form##_##p, KP_EACH_4(form, __VA_ARGS__)
#define KP_EACH_6(form, p, ...) KP_##form##_##p, KP_EACH_5(form, __VA_ARGS__)
