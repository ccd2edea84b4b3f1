#pragma once

struct TestProgramCalls {
  int (*program_answer)();
};

struct TestPlugin {
  static constexpr int kVersion = 3;
  int (*answer)();
};
