#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// The rewards page of --demo: the band's rehearsal room with the fans counter (top right), round
// STORE, SETTINGS and RATE buttons (right column; the left column is free for more), a gift that
// pays 20 fans with a flying star, and a merch table whose sticker (30 fans, the counter's tap-again
// text) and hat (60 fans, its tap-again picture) are bought with a second tap while the
// confirmation rises; short of fans, the second tap (the hat's first) opens the store. Bought
// things are worn in the room from then on.
//
// On the first entry the tutorial guide dims the room around STORE; tapping it there opens the
// store. Later entries offer rate-us when the stand-in host's rating entrance is on (RATE offers
// it at any time). The page plays a music loop that the settings and the store's videos pause.
// It needs the Java stand-in host for ads and ratings; without it the store has no offer.
engine::Scene* createRewardsDemoScene();

}  // namespace desktop
