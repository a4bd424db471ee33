/*
 * Opens a modal editor for a road record, made of the same boxes as the road form but with the
 * plain Class box, which lacks that form's F10 and F11 hint.
 */
#include "roads/forms/forms.hpp"
#include "roads/forms/road_boxes.hpp"
#include "shell/forms/record_editor.hpp"

namespace roads {
namespace {

class vtroada : public shell::RecordEditor {
public:
    explicit vtroada(const shell::Call& call)
        : RecordEditor(call, "VTROADA", "Edit Road Master File", "rdmast") {
        traits.alwaysOnTop = true;
        setBody(forms::column(roadSectionBoxes(prompts(), roadBox("class"))));
        setFooter(forms::buttons(endButtons()));
        usePopups("poproad");
    }
};

} // namespace

void openRoadEditor(const shell::Call& call) {
    shell::opensModal<vtroada>(call);
}

} // namespace roads
