// Hands a file of the in-page file system to the player.
#include <emscripten.h>

#include "engine/platform/web_browser.hpp"

// Reads the whole file into a File object, so the offer no longer depends on the path afterwards;
// an unreadable path only logs a warning. The download goes through a temporary link whose object
// URL is kept for 10 s, since the browser may still be reading it after click() returns.
EM_JS(void, atelier_offer_file, (const char* path, const char* text), {
    const p = UTF8ToString(path), t = UTF8ToString(text);
    let bytes;
    try { bytes = FS.readFile(p); } catch (e) { console.warn('offer: cannot read ' + p); return; }
    const name = p.split('/').pop();
    const file = new File([bytes], name, { type: name.endsWith('.png') ? 'image/png' : 'application/octet-stream' });
    const download = () => {
        const a = document.createElement('a');
        a.href = URL.createObjectURL(file); a.download = name;
        document.body.appendChild(a); a.click(); a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    };
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
        // Empty text is left out of the share data. AbortError means the player dismissed the
        // share, so only other failures fall back to the download.
        navigator.share(t ? { files: [file], text: t } : { files: [file] })
            .catch(e => { if (e.name !== 'AbortError') download(); });
    } else {
        download();
    }
});

namespace eng {

void offerFile(const std::string& path, const std::string& text) { atelier_offer_file(path.c_str(), text.c_str()); }

}  // namespace eng
