/*
 * Ends the process at once on Windows; elsewhere hands the exit code back.
 */
#include "cekirdek/surec_sonu.h"

#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace cekirdek {

int sureci_bitir(int kod)
{
#ifdef Q_OS_WIN
    // TerminateProcess leaves stdio buffers unflushed.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(kod));
#endif
    return kod;
}

} // namespace cekirdek
