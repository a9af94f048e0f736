#pragma once

namespace cekirdek {

/// Ends the process with `kod`, called last in main() once the application object is gone and
/// every thread has ended. On Windows the process ends without the runtime libraries' teardown:
/// there libstdc++ deletes its thread-exit key through winpthreads, whose key lock is at times
/// still held then, and the process never exits (seen under Wine after worker threads wrote one
/// database together). Nothing of the program is left to close at that point: files, database
/// connections and settings went with their owners. Elsewhere it only returns `kod`.
int sureci_bitir(int kod);

} // namespace cekirdek
