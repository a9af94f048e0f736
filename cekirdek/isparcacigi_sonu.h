#pragma once

namespace cekirdek {

/// The end of one system thread. On Windows QThread::wait() returns as soon as the thread's run
/// is over, while the system thread still runs its thread-local destructors and the libraries'
/// thread detach; a process that exits meanwhile can hang (seen under Wine). Whoever must outlive
/// a thread records it from inside and waits for it here. Elsewhere waiting for the QThread is
/// enough, and this does nothing.
class IsparcacigiSonu {
public:
    IsparcacigiSonu() = default;
    ~IsparcacigiSonu();
    IsparcacigiSonu(IsparcacigiSonu&& diger) noexcept;
    IsparcacigiSonu& operator=(IsparcacigiSonu&&) = delete;
    IsparcacigiSonu(const IsparcacigiSonu&) = delete;

    /// Records the calling thread.
    void kaydet();
    /// Waits until the recorded thread has ended; returns at once when none was recorded.
    void bekle();
    /// True when the recorded thread has ended or none was recorded.
    bool bitti_mi() const;

private:
    void* tutamak_ = nullptr;
};

} // namespace cekirdek
