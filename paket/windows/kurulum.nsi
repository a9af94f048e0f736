; The Windows installer of Kelvora. Built by scripts/windows.sh with
;   makensis -DSURUM=<version> -DKAYNAK=<folder of the program> -DSIMGE=<kelvora.ico> -DCIKTI=<installer> kurulum.nsi
;
; It installs for the current user only, into the user's programs folder, so that an account
; without administrator rights (the usual one of a school secretary) can install and update.
; The data folder (LOCALAPPDATA\Kelvora\plan) is the program's own business: neither installing
; nor uninstalling touches it.
; The program is 64-bit only, and so is the installer: it runs where the program can.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

Name "Kelvora ${SURUM}"
OutFile "${CIKTI}"
InstallDir "$LOCALAPPDATA\Programs\Kelvora"
InstallDirRegKey HKCU "Software\Kelvora" "KurulumKlasoru"
BrandingText "Kelvora ${SURUM}"

!define KALDIRMA_ANAHTARI "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvora"

VIProductVersion "${SURUM}.0"
VIAddVersionKey /LANG=1055 "ProductName" "Kelvora"
VIAddVersionKey /LANG=1055 "ProductVersion" "${SURUM}"
VIAddVersionKey /LANG=1055 "FileVersion" "${SURUM}"
VIAddVersionKey /LANG=1055 "FileDescription" "Kelvora kurulumu"
VIAddVersionKey /LANG=1055 "CompanyName" "Kelvora geliştiricileri"
VIAddVersionKey /LANG=1055 "LegalCopyright" "Kelvora geliştiricileri"

!define MUI_ICON "${SIMGE}"
!define MUI_UNICON "${SIMGE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\kelvora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Kelvora'yı başlat"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Turkish"

Section "Kelvora"
    SetOutPath "$INSTDIR"
    ; An update replaces the program's files; a migration script removed from a release must not
    ; stay behind and be applied.
    RMDir /r "$INSTDIR\gocler"
    File /r "${KAYNAK}\*.*"
    WriteUninstaller "$INSTDIR\kaldir.exe"

    CreateShortCut "$SMPROGRAMS\Kelvora.lnk" "$INSTDIR\kelvora.exe" "" "$INSTDIR\kelvora.exe" 0

    WriteRegStr HKCU "Software\Kelvora" "KurulumKlasoru" "$INSTDIR"
    WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "DisplayName" "Kelvora"
    WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "DisplayVersion" "${SURUM}"
    WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "Publisher" "Kelvora geliştiricileri"
    WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "DisplayIcon" "$INSTDIR\kelvora.exe,0"
    WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "UninstallString" '"$INSTDIR\kaldir.exe"'
    WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "QuietUninstallString" '"$INSTDIR\kaldir.exe" /S'
    WriteRegDWORD HKCU "${KALDIRMA_ANAHTARI}" "NoModify" 1
    WriteRegDWORD HKCU "${KALDIRMA_ANAHTARI}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Kelvora.lnk"
    ; Only what the installer put there goes, in case the folder was chosen with other files in
    ; it; the school's data lives elsewhere and stays.
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\styles"
    RMDir /r "$INSTDIR\tls"
    RMDir /r "$INSTDIR\imageformats"
    RMDir /r "$INSTDIR\gocler"
    RMDir /r "$INSTDIR\varliklar"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\kelvora.exe"
    Delete "$INSTDIR\kaldir.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${KALDIRMA_ANAHTARI}"
    DeleteRegKey HKCU "Software\Kelvora"
SectionEnd
