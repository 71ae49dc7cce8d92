// The ten objects the host hands the module, in the order of ProjectClass's properties (MainForm first),
// as X(property, host interface). Every list of them (the module state, the host's set, the Variant
// object types, the properties of ProjectClass and their table entries) is made from this one.
#pragma once

#define KP_HOST_SERVICES(X)           \
  X(MainForm, MainWindow)             \
  X(clsBase, BaseService)             \
  X(clsBaseClass, BaseClassService)   \
  X(clsEniv, EnvironmentService)      \
  X(clsFilter, FilterService)         \
  X(clsRight, RightService)           \
  X(clsSys, SysService)               \
  X(clsReportBook, ReportBookService) \
  X(clsCard, CardService)             \
  X(clsBusinessPub, BusinessPubService)

// A holder's field for one of them: std::shared_ptr<host::BaseService> clsBase;
#define KP_HOST_SERVICE_FIELD(property, interface) std::shared_ptr<host::interface> property;

namespace host {
#define KP_DECLARE_HOST_SERVICE(property, interface) class interface;
KP_HOST_SERVICES(KP_DECLARE_HOST_SERVICE)
#undef KP_DECLARE_HOST_SERVICE
}  // namespace host
