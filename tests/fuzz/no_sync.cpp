// Linked into the fuzz targets and their replays, never into the program: flushing to the
// disk makes every write of a file wait for the disk, which slows fuzzing a hundredfold and
// proves nothing about a reader. The program's calls to fsync resolve here instead of to the
// C library.
extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }
