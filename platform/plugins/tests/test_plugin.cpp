// A plugin whose answer comes from the program's calls it was handed.
#include "platform/plugins/tests/test_plugin.h"
#include "platform/plugins/plugin_loader.h"

#ifdef GDL_NEEDS_ABSENT_LIBRARY
int AbsentLibraryAnswer();
#endif

namespace {

const TestProgramCalls* program = nullptr;

int Answer() {
#ifdef GDL_NEEDS_ABSENT_LIBRARY
  return AbsentLibraryAnswer();
#else
  return program->program_answer() + 1;
#endif
}

constexpr TestPlugin kTable = {&Answer};

}  // namespace

GDL_PLUGIN_ENTRY(int version, const void* program_calls) {
  if (version != TestPlugin::kVersion) return nullptr;
  program = static_cast<const TestProgramCalls*>(program_calls);
  return &kTable;
}
