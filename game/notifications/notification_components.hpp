#pragma once
// Puts the notification scheduler and the message strip into a world: their
// static state back to the start, their scene-file readers, their part of the
// state dump ("game": Notifikacije, SystemMessaging).
namespace eng {
class World;
}

void setUpNotifications(eng::World& world);
