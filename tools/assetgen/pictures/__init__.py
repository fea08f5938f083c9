"""Picture templates; importing this package registers them all."""

from pictures import common, pop, kitchen, phone, characters, misc, finger_family  # noqa: F401
