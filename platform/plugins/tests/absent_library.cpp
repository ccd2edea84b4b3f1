// A library that is never installed where the system looks for libraries.
int AbsentLibraryAnswer() {
  return 7;
}
