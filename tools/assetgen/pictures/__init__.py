"""Picture templates; importing this package registers them all."""

from pictures import common, pop, kitchen, phone, characters, dressup, misc, sound_scenes  # noqa: F401
