/*
 * Keeps a waitable handle to one thread, duplicated by kaydet() inside that thread, for bekle()
 * and bitti_mi() to wait on.
 */
#include "cekirdek/isparcacigi_sonu.h"

#include <QtGlobal>

#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace cekirdek {

IsparcacigiSonu::~IsparcacigiSonu()
{
#ifdef Q_OS_WIN
    if (tutamak_)
        CloseHandle(tutamak_);
#endif
}

// Nulling the source leaves one owner, so the handle is closed once.
IsparcacigiSonu::IsparcacigiSonu(IsparcacigiSonu&& diger) noexcept : tutamak_(std::exchange(diger.tutamak_, nullptr)) {}

void IsparcacigiSonu::kaydet()
{
#ifdef Q_OS_WIN
    // GetCurrentThread() is a stand-in valid only inside the thread; the copy is a real handle.
    HANDLE kopya = nullptr;
    // SYNCHRONIZE is the only right the waits need; if duplication fails, the earlier handle
    // stays.
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &kopya, SYNCHRONIZE, FALSE, 0)) {
        if (tutamak_)
            CloseHandle(tutamak_);
        tutamak_ = kopya;
    }
#endif
}

void IsparcacigiSonu::bekle()
{
#ifdef Q_OS_WIN
    if (tutamak_)
        WaitForSingleObject(tutamak_, INFINITE);
#endif
}

bool IsparcacigiSonu::bitti_mi() const
{
#ifdef Q_OS_WIN
    // A zero timeout polls without blocking.
    return !tutamak_ || WaitForSingleObject(tutamak_, 0) == WAIT_OBJECT_0;
#else
    return true;
#endif
}

} // namespace cekirdek
