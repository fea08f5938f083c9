// Activity 8: shadow match. Four dark silhouettes sit in a 2 x 2 grid on a phone-shaped frame.
// One coloured picture at a time pops up below them; the child drags it onto its own
// silhouette, which then turns into the coloured picture. A wrong drop simply sends the picture
// back. After the fourth match the set advances (Shadow_Match_Type, 3 followed by 1) and a
// second later the scene rebuilds itself with the next set and a new shuffle.
//
// Shadows and pictures share their numbers (tag k); where the silhouettes stand (slot order)
// and the order the pictures are offered in (picture order) are shuffled independently, by the
// four swaps of Shuffle_Value. A touch finds a picture only while one is on offer (the first is
// offered 0.2 s after the build, and none after the fourth match).
//
// Names: "Background", "Frame", "Shadow_1".."Shadow_4", "Picture_1".."Picture_4" and the
// held picture "Held_Tool".
#pragma once

#include "app/activity_layer.h"
#include "common/tool_drag.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class Shadow_Match : public Activity_Of<Activity_Id::Shadow_Match> {
public:
    static constexpr int Set_Count = 3;
    static constexpr int Picture_Count = 4;
    static constexpr eng::Vec2 Offer_Point{320, 250};

    /// Where the silhouettes may stand, slots 1..4.
    static eng::Vec2 Slot(int s);

    /// Shuffles the slot order and the picture order: four swaps of each, drawn in turn.
    void Shuffle_Value();
    /// Offers the next picture, or ends the set.
    void Enter_Effect() override;
    /// Rebuilds the activity with the set now due.
    void Replace_Scene();
    /// The drop test, on every move while a picture is held.
    void Object_Intersect();
    /// Sends the held picture back to where it was offered.
    void Tool_End();

    int Set() const { return m_Set; }
    /// Pictures offered so far (0..4; 5 once the set is complete).
    int Offered() const { return m_Offered; }
    /// The number of the picture on offer, 0 while none is.
    int Current_Picture() const;

protected:
    void Build_Content() override;
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    void Matched(int k);

    int m_Set = 1;
    int m_Offered = 0;
    int m_Slot_Order[Picture_Count] = {1, 2, 3, 4};
    int m_Picture_Order[Picture_Count] = {1, 2, 3, 4};
    eng::Sprite* m_Shadows[Picture_Count] = {};
    eng::Sprite* m_Pictures[Picture_Count] = {};
    eng::TextureRef m_Coloured[Picture_Count];  // "SM_Use_%d_%d.png" of the set
    eng::TextureRef m_Burst_Picture;
    Tool_Drag m_Drag;
};

}  // namespace game
